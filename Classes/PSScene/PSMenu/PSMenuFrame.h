// PSMenuFrame: the logic of the in-game menu frame (layout 4).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSMenuFrame : public PSLayoutLogic {
public:
    explicit PSMenuFrame(ELayoutId id);
};

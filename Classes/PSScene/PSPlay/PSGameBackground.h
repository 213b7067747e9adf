// PSGameBackground: the logic of the game background (layout 5).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSGameBackground : public PSLayoutLogic {
public:
    explicit PSGameBackground(ELayoutId id);
};

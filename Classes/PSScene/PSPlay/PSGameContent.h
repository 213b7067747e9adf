// PSGameContent: the logic of the game content: tongue and ailments (layout 6).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSGameContent : public PSLayoutLogic {
public:
    explicit PSGameContent(ELayoutId id);
};

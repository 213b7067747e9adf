// PSGameMenu: the logic of the game menu: tools, trays and arrows (layout 7).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSGameMenu : public PSLayoutLogic {
public:
    explicit PSGameMenu(ELayoutId id);
};

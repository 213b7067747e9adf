// PSHomePageScreen: the logic of the home page (layout 2).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSHomePageScreen : public PSLayoutLogic {
public:
    explicit PSHomePageScreen(ELayoutId id);
};

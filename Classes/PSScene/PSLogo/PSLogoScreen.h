// PSLogoScreen: the logic of the loading and waiting screen (layout 1).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSLogoScreen : public PSLayoutLogic {
public:
    explicit PSLogoScreen(ELayoutId id);
};

// PSRoleSelectScreen: the logic of patient selection (layout 3).
// Its screen behaviour is still the base logic's: no widgets wired, nothing run at Open or Close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSRoleSelectScreen : public PSLayoutLogic {
public:
    explicit PSRoleSelectScreen(ELayoutId id);
};

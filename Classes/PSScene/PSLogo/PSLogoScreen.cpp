#include "PSScene/PSLogo/PSLogoScreen.h"

PSLogoScreen::PSLogoScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

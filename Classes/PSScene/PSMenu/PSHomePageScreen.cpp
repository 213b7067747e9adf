#include "PSScene/PSMenu/PSHomePageScreen.h"

PSHomePageScreen::PSHomePageScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

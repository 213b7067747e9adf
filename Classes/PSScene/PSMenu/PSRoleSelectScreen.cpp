#include "PSScene/PSMenu/PSRoleSelectScreen.h"

PSRoleSelectScreen::PSRoleSelectScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

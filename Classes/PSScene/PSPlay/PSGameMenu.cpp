#include "PSScene/PSPlay/PSGameMenu.h"

PSGameMenu::PSGameMenu(ELayoutId id)
    : PSLayoutLogic(id) {}

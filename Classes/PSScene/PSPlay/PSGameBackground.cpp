#include "PSScene/PSPlay/PSGameBackground.h"

PSGameBackground::PSGameBackground(ELayoutId id)
    : PSLayoutLogic(id) {}

#include "PSScene/PSPlay/PSGameContent.h"

PSGameContent::PSGameContent(ELayoutId id)
    : PSLayoutLogic(id) {}

#include "PSScene/PSPlay/PSGamePass.h"

PSGamePass::PSGamePass(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSGamePass::EnterGamePass() {}

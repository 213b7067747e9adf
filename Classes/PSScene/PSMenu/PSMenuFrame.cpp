/*
 * Hands the layout id to the base logic and adds nothing.
 */
#include "PSScene/PSMenu/PSMenuFrame.h"

PSMenuFrame::PSMenuFrame(ELayoutId id)
    : PSLayoutLogic(id) {}

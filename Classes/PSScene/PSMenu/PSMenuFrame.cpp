#include "PSScene/PSMenu/PSMenuFrame.h"

PSMenuFrame::PSMenuFrame(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSMenuFrame::MenuClose2() {}
void PSMenuFrame::showMenu2() {}
void PSMenuFrame::ShowMenu() {}
void PSMenuFrame::HideMenu() {}
void PSMenuFrame::FindInMenu() {}
void PSMenuFrame::FindOutMenu() {}
void PSMenuFrame::ShowNextPatientBtn() {}
void PSMenuFrame::HideNextPatientBtn() {}
void PSMenuFrame::Photograph() {}

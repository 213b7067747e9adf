#include "PSScene/PSMsg/PSMessageBoxScreen.h"

#include "base/Log.h"

PSMessageBoxScreen::PSMessageBoxScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

bool PSMessageBoxScreen::IsShowMsg() const {
    return false;
}

void PSMessageBoxScreen::HandleDefaultBtn() {}

void PSMessageBoxScreen::ShowMsgWithYN(const std::string& text, const Answer&, const Answer&) {
    ENGINE_LOG_WARN("message box: no box to show \"%s\" in yet", text.c_str());
}

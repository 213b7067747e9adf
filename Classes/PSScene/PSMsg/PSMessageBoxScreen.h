// PSMessageBoxScreen: the logic of the modal message box (layout 8, above everything). The back key asks
// it whether a box is showing, answers a showing box with its default button, and asks yes or no before
// leaving the game.
// Its box is not wired yet: no box ever shows, so there is nothing to answer, and a question asked is
// logged with its text and left unanswered.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

#include <functional>
#include <string>

namespace engine {
class EventCustom;
}

class PSMessageBoxScreen : public PSLayoutLogic {
public:
    // An answer callback; it gets the custom event that carried the answer.
    using Answer = std::function<void(engine::EventCustom*)>;

    explicit PSMessageBoxScreen(ELayoutId id);

    // True while a box is shown.
    virtual bool IsShowMsg() const;
    // Answers the shown box as the back key does.
    virtual void HandleDefaultBtn();
    // Shows the text with a yes and a no button; exactly one of the two answers runs.
    virtual void ShowMsgWithYN(const std::string& text, const Answer& yes, const Answer& no);
};

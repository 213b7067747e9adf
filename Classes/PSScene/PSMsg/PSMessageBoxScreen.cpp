/*
 * Carries one showing of a modal box from pop-up to answer by way of named events. The Show
 * methods call PopUp and register listeners for this showing; a press goes through TakeAnswer to a
 * native event, whose listener calls HideMsg. The shrink animation ends in HideMsgComplete, which
 * raises the event that the caller's answer listens to. The state that links these steps is
 * answered_, last_choice_ and listeners_, and InitUI must have supplied the widgets before a box
 * can be seen.
 */
#include "PSScene/PSMsg/PSMessageBoxScreen.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSSoundManage.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"

#include "base/Log.h"
#include "core/Stage.h"
#include "events/EventDispatcher.h"
#include "events/NamedEventListener.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

namespace {

engine::EventDispatcher* Dispatcher() {
    return engine::Stage::getInstance()->getEventDispatcher();
}

} // namespace

PSMessageBoxScreen::PSMessageBoxScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSMessageBoxScreen::InitUI(engine::Panel* root) {
    ENGINE_ASSERT(root, "message box without its root panel");
    root_ = root;
    auto* box = PSFindWidget<engine::ImageWidget>(root, "ImageView_bg");
    text_ = PSFindWidget<engine::TextWidget>(box, "Label_text");
    ok_button_ = PSFindWidget<engine::Button>(box, "Button_ok");
    yes_button_ = PSFindWidget<engine::Button>(box, "Button_yes");
    no_button_ = PSFindWidget<engine::Button>(box, "Button_no");
    auto on_ok = [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        onOkBtnClick(sender, type);
    };
    // OK and yes share one handler, so both end as kChoiceOk; only the visible buttons tell the
    // two kinds of box apart.
    for (engine::Button* button : {ok_button_, yes_button_}) {
        if (button) {
            button->addTouchEventListener(on_ok);
        }
    }
    if (no_button_) {
        no_button_->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            onCancelBtnClick(sender, type);
        });
    }
    if (box) {
        FitResolution::SharedFitResolution()->FitNodeRelativeEditor(box, FitResolution::kFitCenter,
                                                                    FitResolution::kFitCenter);
    }
    // Handed over after the fit, so box_ receives the widget at its fitted place.
    box_.set_widget(box, true);
}

void PSMessageBoxScreen::RefreshData() {
    if (root_) {
        root_->setVisible(false);
    }
    PSDataLevel::sharedInstance()->hideBannerAD();
}

void PSMessageBoxScreen::Open() {
    OpenWidgetTouchEventDispatcher(ok_button_);
    OpenWidgetTouchEventDispatcher(yes_button_);
    OpenWidgetTouchEventDispatcher(no_button_);
}

void PSMessageBoxScreen::PopUp(const std::string& text) {
    // Cleared first, since TakeAnswer ignores every press while the flag is still set from the
    // previous showing.
    answered_ = false;
    PSSceneManager::SharedSceneManager()->CloseTouchble();
    BulgeNode(box_.widget(), 0.0f, 1.0f, nullptr);
    if (root_) {
        root_->setVisible(true);
    }
    if (text_) {
        text_->setString(text);
    }
}

void PSMessageBoxScreen::ShowMsgWithOk(const std::string& text, const Answer& ok) {
    PopUp(text);
    if (ok_button_) {
        ok_button_->setVisible(true);
    }
    for (engine::Button* button : {yes_button_, no_button_}) {
        if (button) {
            button->setVisible(false);
        }
    }
    Listen(kOkEvent, ok);
    // The native listener is registered per showing like the caller's, so both go together in
    // HideMsgComplete.
    Listen(kOkEventNative, [this](engine::NamedEvent*) { HideMsg(); });
}

void PSMessageBoxScreen::ShowMsgWithYN(const std::string& text, const Answer& yes, const Answer& no) {
    PopUp(text);
    if (ok_button_) {
        ok_button_->setVisible(false);
    }
    for (engine::Button* button : {yes_button_, no_button_}) {
        if (button) {
            button->setVisible(true);
        }
    }
    PSDataLevel::sharedInstance()->hideBannerAD();
    RefreshLayoutForNative();
    PSDataLevel::sharedInstance()->ShowPopAD();
    Listen(kOkEvent, yes);
    Listen(kOkEventNative, [this](engine::NamedEvent*) { HideMsg(); });
    Listen(kCancelEvent, no);
    Listen(kCancelEventNative, [this](engine::NamedEvent*) { HideMsg(); });
}

void PSMessageBoxScreen::Listen(const char* name, const Answer& answer) {
    // An empty std::function throws when called, so a missing answer gets no listener and its
    // event simply finds none from this box.
    if (answer) {
        listeners_.emplace_back(Dispatcher()->addNamedListener(name, answer));
    }
}

void PSMessageBoxScreen::HandleOkBtn() {
    TakeAnswer(kChoiceOk, kOkEventNative);
}

void PSMessageBoxScreen::HandleCancelBtn() {
    TakeAnswer(kChoiceCancel, kCancelEventNative);
}

void PSMessageBoxScreen::TakeAnswer(Choice choice, const char* event) {
    // The box stays on screen while it shrinks, and the back key still reaches it then; a second answer
    // would overturn the player's first one.
    if (answered_) {
        return;
    }
    // Set before the event goes out, so a listener that leads back here finds the showing already
    // answered.
    answered_ = true;
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    // HideMsgComplete reads this after the animation to pick between the ok and cancel events.
    last_choice_ = choice;
    Dispatcher()->dispatchNamed(event);
}

void PSMessageBoxScreen::HandleDefaultBtn() {
    // The no button's visibility tells the kind of box: ShowMsgWithOk hides it and ShowMsgWithYN
    // shows it.
    if (no_button_ && no_button_->isVisible()) {
        HandleCancelBtn();
    } else {
        HandleOkBtn();
    }
}

void PSMessageBoxScreen::HideMsg() {
    // Already true after a button press; this covers direct calls, so that a press during the
    // shrinking is ignored.
    answered_ = true;
    BulgeNodeReverse(box_.widget(), 0.0f, 1.0f, AsMember(&PSMessageBoxScreen::HideMsgComplete));
    PSDataLevel::sharedInstance()->HideNativeAd();
}

void PSMessageBoxScreen::HideMsgComplete() {
    // 1. and 2. The screen below takes touches again and the box is gone before the answer runs.
    PSSceneManager::SharedSceneManager()->OpenTouchble();
    if (root_) {
        root_->setVisible(false);
    }
    // 3. The answer. A box shown from inside it registers listeners of its own, which stay.
    std::vector<engine::RefPtr<engine::NamedEventListener>> answered = std::move(listeners_);
    // Only the vector is emptied; the old listeners stay registered with the dispatcher until the
    // loop below, so the answer can still reach them.
    listeners_.clear();
    if (last_choice_ == kChoiceCancel) {
        HandleCancelEventCustom();
    } else {
        HandleOkEventCustom();
    }
    // 4. This showing's listeners go, so that the next box starts without callbacks.
    for (const auto& listener : answered) {
        Dispatcher()->removeListener(listener.get());
    }
}

void PSMessageBoxScreen::HandleOkEventCustom() {
    Dispatcher()->dispatchNamed(kOkEvent);
}

void PSMessageBoxScreen::HandleCancelEventCustom() {
    Dispatcher()->dispatchNamed(kCancelEvent);
}

bool PSMessageBoxScreen::HandleBackKey() {
    if (!IsShowMsg()) {
        return false;
    }
    // The key counts as handled even when TakeAnswer ignores it, as happens while the box shrinks.
    HandleDefaultBtn();
    return true;
}

bool PSMessageBoxScreen::IsShowMsg() const {
    // The root is hidden only in RefreshData and HideMsgComplete, so its visible flag covers the
    // whole showing.
    return root_ && root_->isVisible();
}

void PSMessageBoxScreen::RefreshLayoutForNative() {
    box_.GoInitialPos();
}

void PSMessageBoxScreen::RefreshLayoutForAd() {
    if (engine::Widget* box = box_.widget()) {
        // Counts from the initial place and not the current one, so repeated calls do not add up:
        // an initial y of 480 gives 660 each time. RefreshLayoutForNative undoes it.
        box->setPosition(box_.initial_pos().x, box_.initial_pos().y + kAdOffsetY);
    }
}

void PSMessageBoxScreen::onOkBtnClick(engine::Ref*, engine::Widget::TouchEventType type) {
    // Other touch phases are ignored, so one tap gives one answer.
    if (type == engine::Widget::TouchEventType::ENDED) {
        HandleOkBtn();
    }
}

void PSMessageBoxScreen::onCancelBtnClick(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) {
        HandleCancelBtn();
    }
}

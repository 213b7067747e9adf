// PSMessageBoxScreen: the logic of the modal message box (layout 8, above everything): a text with an OK
// button or with yes and no buttons. Showing a box blocks the touches of the game's layouts and pops the
// box up; a button press shrinks it away, unblocks the touches, hides it and only then runs the caller's
// answer. Answers travel as custom events of the engine's dispatcher: the buttons raise
// "ok_event_native" / "cancel_event_native", which the box itself listens to, and the box raises
// "ok_event" / "cancel_event", to which the caller's answers listen, once it has gone. The back key asks
// whether a box is showing and answers it with its default button. The first answer of a showing
// stands: presses and back keys while the box shrinks away change nothing.
// Uses: PSLayoutLogic (node effects), PSSceneManager (touch blocking), FitResolution, PSSoundManage,
// PSDataLevel (advertisements), engine/events (custom events), engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSWidget.h"

#include "base/RefPtr.h"
#include "events/NamedEventListener.h"
#include "ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class TextWidget;
} // namespace engine

class PSMessageBoxScreen : public PSLayoutLogic {
public:
    // An answer callback; it gets the custom event that carried the answer.
    using Answer = std::function<void(engine::NamedEvent*)>;

    // The custom events of the box, by name.
    static constexpr const char* kOkEventNative = "ok_event_native";
    static constexpr const char* kCancelEventNative = "cancel_event_native";
    static constexpr const char* kOkEvent = "ok_event";
    static constexpr const char* kCancelEvent = "cancel_event";
    // What the last button press answered.
    enum Choice : int {
        kChoiceOk = 0,     // OK or yes
        kChoiceCancel = 1, // no
    };
    // How far the box moves up to make room for an advertisement.
    static constexpr float kAdOffsetY = 180.0f;

    explicit PSMessageBoxScreen(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    // Hidden at every entry.
    void RefreshData() override;
    void Open() override;
    // A shown box takes the back key and answers with its default button.
    bool HandleBackKey() override;

    // A box with one OK button; `ok` (when given) runs once the box has gone.
    void ShowMsgWithOk(const std::string& text, const Answer& ok);
    // A box with yes and no buttons; exactly one of the answers given runs once the box has gone.
    void ShowMsgWithYN(const std::string& text, const Answer& yes, const Answer& no);
    // What the OK or yes button, and the no button, do; nothing once this showing has its answer.
    void HandleOkBtn();
    void HandleCancelBtn();
    // The back key's answer: no when the box asks yes or no, OK otherwise.
    void HandleDefaultBtn();
    // Starts hiding without a button press; no answer is taken after it.
    void HideMsg();
    // The end of hiding: touches back, box hidden, the answer raised, this showing's listeners gone.
    void HideMsgComplete();
    void HandleOkEventCustom();
    void HandleCancelEventCustom();
    // True while the box is shown (hiding included).
    bool IsShowMsg() const;
    void RefreshLayoutForNative();
    void RefreshLayoutForAd();

    int last_choice() const { return last_choice_; }

private:
    void onOkBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onCancelBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Steps shared by both kinds of box: touches below blocked, the box popping up and shown.
    void PopUp(const std::string& text);
    // Listens to `name` for this showing only; an empty answer is not registered.
    void Listen(const char* name, const Answer& answer);
    // Takes `choice` as this showing's answer and raises `event`, unless an answer was given already.
    void TakeAnswer(Choice choice, const char* event);

    engine::Panel* root_ = nullptr;
    PSWidget box_;
    engine::TextWidget* text_ = nullptr;
    engine::Button* ok_button_ = nullptr;
    engine::Button* yes_button_ = nullptr;
    engine::Button* no_button_ = nullptr;
    int last_choice_ = kChoiceOk;
    // Set by the first answer (or a hide without one) of the box now shown, cleared when a box pops up.
    bool answered_ = false;
    // The listeners registered for the box now shown, removed when it has gone.
    std::vector<engine::RefPtr<engine::NamedEventListener>> listeners_;
};

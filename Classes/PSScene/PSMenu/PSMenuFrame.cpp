#include "PSScene/PSMenu/PSMenuFrame.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSSoundManage.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"
#include "PSScene/PSPlay/PSSnapshot.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"

#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "base/Log.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

namespace {

// Seconds of the fold-out buttons' fade, and the delays of their moves out (home and sound, camera,
// next), so that they fan out one after another.
constexpr float kButtonFade = 0.6f;
constexpr float kHomeDelay = 0.3f;
constexpr float kCameraDelay = 0.2f;
constexpr float kNextDelay = 0.1f;
// The panel's fade with the game menu's home menu.
constexpr float kPanelFade = 0.2f;

void SetVisible(engine::Widget* widget, bool visible) {
    if (widget) {
        widget->setVisible(visible);
    }
}

void SetVisible(const PSWidget& holder, bool visible) {
    SetVisible(holder.widget(), visible);
}

} // namespace

PSMenuFrame::PSMenuFrame(ELayoutId id)
    : PSLayoutLogic(id) {}

engine::Button* PSMenuFrame::Bind(engine::Button* button, ButtonTag tag) {
    if (button) {
        button->setTag(tag);
        button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            onMenuBtnClick(sender, type);
        });
    }
    return button;
}

std::array<PSWidget*, 4> PSMenuFrame::Folding() {
    return {&home_, &sound_on_, &sound_off_, &camera_};
}

void PSMenuFrame::InitUI(engine::Panel* root) {
    // 1. The panel and its buttons; the extras are not used.
    panel_ = PSFindWidget<engine::Panel>(root, "Panel_menu_btns");
    SetVisible(PSFindWidget<engine::Button>(panel_, "Button_more"), false);
    SetVisible(PSFindWidget<engine::ImageWidget>(panel_, "Image_gift"), false);
    // 2. to 4. Tags, the shared handler, the sound state and each button's place from the file.
    menu_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_menu"), kTagMenu), true);
    close_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_close"), kTagClose), true);
    home_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_home"), kTagHome), true);
    sound_on_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_sound_on"), kTagSound), true);
    sound_off_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_sound_off"), kTagSound), true);
    camera_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_camera"), kTagCamera), true);
    next_.set_widget(Bind(PSFindWidget<engine::Button>(panel_, "Button_next"), kTagNext), true);
    ShowSoundState();
    // 5. The frame keeps its distance to the top left corner.
    if (panel_) {
        FitResolution::SharedFitResolution()->FitNodeRelativeEditor(panel_, FitResolution::kFitLeft,
                                                                    FitResolution::kFitTop);
    }
}

void PSMenuFrame::RefreshData() {
    // A visit left while the game menu had faded the frame away starts with the frame back.
    Reveal();
    ArrangeClosed();
    SetVisible(next_, false);
    PSDataLevel::sharedInstance()->showBannerAD();
}

void PSMenuFrame::Open() {
    for (PSWidget* holder : {&menu_, &close_, &home_, &sound_on_, &sound_off_, &camera_, &next_}) {
        OpenWidgetTouchEventDispatcher(holder->widget());
    }
}

void PSMenuFrame::ArrangeClosed() {
    ShowSoundState();
    SetVisible(menu_, true);
    SetVisible(close_, false);
    const engine::Vec2 folded = menu_.initial_pos();
    for (PSWidget* holder : Folding()) {
        if (engine::Widget* widget = holder->widget()) {
            SetNodePostion(widget, folded);
            widget->setOpacity(0);
        }
    }
    SetNodePostion(next_.widget(), folded);
}

void PSMenuFrame::ShowSoundState() {
    const bool on = PSSoundManage::sharedInstance()->isSoundOn();
    SetVisible(sound_on_, on);
    SetVisible(sound_off_, !on);
}

bool PSMenuFrame::IsMenuOpen() const {
    return close_.widget() && close_.widget()->isVisible();
}

void PSMenuFrame::MenuOpen() {
    // 1. The close button takes the menu button's place.
    SetVisible(menu_, false);
    SetVisible(close_, true);
    // 2. Each button moves out to its place: home and sound last, the next button first.
    for (PSWidget* holder : Folding()) {
        MoveTo3(holder->widget(), holder->initial_pos(), holder == &camera_ ? kCameraDelay : kHomeDelay);
    }
    MoveTo3(next_.widget(), next_.initial_pos(), kNextDelay);
    // 3. and 4. They fade in and pulse once while they move.
    for (PSWidget* holder : Folding()) {
        if (engine::Widget* widget = holder->widget()) {
            widget->runAction(engine::FadeIn::create(kButtonFade));
        }
    }
    for (PSWidget* holder : {&home_, &sound_on_, &sound_off_, &camera_, &next_}) {
        PulseNode(holder->widget(), 1.1f, 1.0f, 0.6f, false, false);
    }
}

void PSMenuFrame::MenuClose() {
    // 1. The menu button is back.
    SetVisible(menu_, true);
    SetVisible(close_, false);
    // 2. The buttons go back onto it; the next button takes the sound button's open place.
    for (PSWidget* holder : Folding()) {
        MoveTo(holder->widget(), menu_.initial_pos(), 0.0f);
    }
    if (engine::Widget* sound_on = sound_on_.widget()) {
        MoveTo(next_.widget(), sound_on->getPosition(), 0.0f);
    }
    // 3. The folded buttons fade away on the way.
    for (PSWidget* holder : Folding()) {
        if (engine::Widget* widget = holder->widget()) {
            widget->runAction(engine::FadeOut::create(kButtonFade));
        }
    }
}

void PSMenuFrame::MenuClose2() {
    ArrangeClosed();
}

void PSMenuFrame::showMenu2() {
    MenuClose2();
    Reveal();
}

void PSMenuFrame::Reveal() {
    if (!panel_) {
        return;
    }
    // A fade-out still running would hide the panel at its end, and a finished one left it transparent:
    // shown must mean seen.
    panel_->stopAllActions();
    panel_->setOpacity(255);
    panel_->setVisible(true);
    panel_->setEnabled(true);
}

void PSMenuFrame::ShowMenu() {
    if (panel_) {
        panel_->setVisible(true);
    }
}

void PSMenuFrame::HideMenu() {
    if (panel_) {
        panel_->setVisible(false);
    }
}

void PSMenuFrame::FindInMenu() {
    if (!panel_) {
        return;
    }
    FadeInNode(panel_, false, kPanelFade);
    panel_->setEnabled(true);
}

void PSMenuFrame::FindOutMenu() {
    if (!panel_) {
        return;
    }
    FadeOutNode(panel_, kPanelFade, AsMember(&PSMenuFrame::HideMenu));
    panel_->setEnabled(false);
}

void PSMenuFrame::ShowNextPatientBtn() {
    engine::Widget* next = next_.widget();
    if (!next) {
        return;
    }
    next->setVisible(true);
    SetNodePostion(next, IsMenuOpen() ? next_.initial_pos() : sound_on_.initial_pos());
}

void PSMenuFrame::HideNextPatientBtn() {
    SetVisible(next_, false);
}

void PSMenuFrame::Photograph() {
    auto* snapshot = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSSnapshot>(kLayoutSnapshot);
    if (ENGINE_ASSERT(snapshot, "the photo overlay is not registered")) {
        snapshot->ShowSnapshotWithAction();
    }
}

void PSMenuFrame::onMenuBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Widget*>(sender);
    if (type != engine::Widget::TouchEventType::ENDED || !button) {
        return;
    }
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    switch (button->getTag()) {
    case kTagMenu:
        sound->playSound(kSoundButton, false, false);
        MenuOpen();
        break;
    case kTagClose:
        sound->playSound(kSoundButton, false, false);
        MenuClose();
        break;
    case kTagHome:
        sound->playSound(kSoundButton, false, false);
        AskBeforeHome();
        break;
    case kTagSound:
        SwitchSound();
        break;
    case kTagCamera:
        sound->playSound(kSoundCamera, false, false);
        Photograph();
        break;
    case kTagNext:
        sound->playSound(kSoundButton, false, false);
        PSSceneManager::SharedSceneManager()->GoToRoleSelectScreen();
        break;
    default:
        break;
    }
}

void PSMenuFrame::AskBeforeHome() {
    auto* box = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSMessageBoxScreen>(kLayoutMessageBox);
    if (!ENGINE_ASSERT(box, "the message box is not registered")) {
        return;
    }
    box->ShowMsgWithYN(
        kHomeQuestion,
        [](engine::NamedEvent*) { PSSceneManager::SharedSceneManager()->GoToHomePageScreen(); },
        [](engine::NamedEvent*) {});
}

void PSMenuFrame::SwitchSound() {
    PSSoundManage* sound = PSSoundManage::sharedInstance();
    // Effects are silent while sound is off, so exactly one of the two clicks is heard: the first when
    // sound goes off, the second when it comes on.
    sound->playSound(kSoundButton, false, false);
    sound->setSoundOn(!sound->isSoundOn());
    ShowSoundState();
    sound->playSound(kSoundButton, false, false);
}

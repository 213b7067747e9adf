/*
 * Wires the home page's widgets in InitUI and then reacts to taps. The wired buttons share one
 * path: the touch listener calls the button's own handler, and that hands Press a small action to
 * run once the squash is over. Whether sound is on is stored in PSSoundManage and not here, so
 * ShowSoundState has to run after a change to bring the two music buttons into line. The
 * LogoEffect methods are a separate chain, in which each link adds a sparkle and schedules the
 * next through DelayTimeFunc.
 */
#include "PSScene/PSMenu/PSHomePageScreen.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSSoundManage.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayout.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"

#include "skeleton/Skeleton.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

PSHomePageScreen::PSHomePageScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSHomePageScreen::InitUI(engine::Panel* root) {
    // 1. The background music (only if sound is on and no track plays yet).
    PSSoundManage::sharedInstance()->playMusic(kSoundBgMusic);

    // 2. The widgets.
    background_ = PSFindWidget<engine::ImageWidget>(root, "ImageView_bg");
    share_ = PSFindWidget<engine::Button>(root, "Button_share");
    music_on_ = PSFindWidget<engine::Button>(root, "Button_music_on");
    music_off_ = PSFindWidget<engine::Button>(root, "Button_music_off");
    rate_ = PSFindWidget<engine::Button>(root, "Button_rate");
    start_ = PSFindWidget<engine::Button>(root, "Button_start");
    parent_ = PSFindWidget<engine::Button>(root, "Button_parent");
    if (parent_) {
        parent_->setVisible(false);
    }

    // 3. The sound switch.
    ShowSoundState();

    // 4. The handlers.
    const auto attach = [this](engine::Button* button,
                               void (PSHomePageScreen::*handler)(engine::Ref*, TouchEventType)) {
        // A widget missing from the layout file is skipped here, so the rest of the page still
        // works. The handler is captured by value because the listener outlives this local lambda.
        if (button) {
            button->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType type) {
                (this->*handler)(sender, type);
            });
        }
    };
    attach(share_, &PSHomePageScreen::onShareBtnClick);
    // Both music buttons get the same handler: it flips the current state and does not look at
    // which button was tapped.
    attach(music_on_, &PSHomePageScreen::onMusicBtnClick);
    attach(music_off_, &PSHomePageScreen::onMusicBtnClick);
    attach(rate_, &PSHomePageScreen::onRateBtnClick);
    attach(start_, &PSHomePageScreen::onPlayBtnClick);

    // 5. The glow on the start button, at the button's anchor point.
    start_animation_ = AddAnimationAndPlay(kStartButtonAnimation, start_, engine::Vec2::ZERO);

    // 6. The title animation.
    title_animation_ = AddAnimationAndPlay(kTitleAnimation, root, engine::Vec2::ZERO);
    // The position has to be set before the fitting in part 7, which would otherwise start from
    // the zero offset given above. The glow needs no fitting of its own: it is attached to the
    // start button and moves with it.
    if (title_animation_) {
        title_animation_->setPosition(kTitleX, kTitleY);
    }

    // 7. Fitting to the screen.
    FitResolution* fit = FitResolution::SharedFitResolution();
    const auto place = [fit](engine::Node* node, FitResolution::FitType fx, FitResolution::FitType fy) {
        if (node) {
            fit->FitNodeRelativeEditor(node, fx, fy);
        }
    };
    place(background_, FitResolution::kFitCenter, FitResolution::kFitCenter);
    place(title_animation_, FitResolution::kFitCenter, FitResolution::kFitTop);
    place(start_, FitResolution::kFitCenter, FitResolution::kFitBottom);
    place(share_, FitResolution::kFitScale, FitResolution::kFitBottom);
    place(music_on_, FitResolution::kFitRight, FitResolution::kFitTop);
    place(music_off_, FitResolution::kFitRight, FitResolution::kFitTop);
    place(rate_, FitResolution::kFitScale, FitResolution::kFitBottom);
}

void PSHomePageScreen::RefreshData() {
    ShowSoundState();
}

// The cast to Widget gives the list one element type. A button added to the page belongs in this
// list as well as in InitUI; parent_ is left out because it stays hidden and has no handler.
void PSHomePageScreen::Open() {
    for (engine::Widget* button :
         {static_cast<engine::Widget*>(share_), static_cast<engine::Widget*>(music_on_),
          static_cast<engine::Widget*>(music_off_), static_cast<engine::Widget*>(rate_),
          static_cast<engine::Widget*>(start_)}) {
        OpenWidgetTouchEventDispatcher(button);
    }
}

void PSHomePageScreen::Close() {}

void PSHomePageScreen::Dispose() {}

void PSHomePageScreen::Press(engine::Ref* sender, TouchEventType type, const Callable& action) {
    // BEGAN, MOVED and CANCELLED end here, so a finger that only touches or slides starts no
    // squash.
    if (type != TouchEventType::ENDED) {
        return;
    }
    // The squash stops the button's earlier squash, and with it the action that squash would have run.
    NodeCute(dynamic_cast<engine::Node*>(sender), action, true, true);
}

void PSHomePageScreen::onPlayBtnClick(engine::Ref* sender, TouchEventType type) {
    Press(sender, type, [] {
        PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
        PSSceneManager::SharedSceneManager()->GoToRoleSelectScreen();
    });
}

void PSHomePageScreen::onShareBtnClick(engine::Ref* sender, TouchEventType type) {
    Press(sender, type, [] {
        PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
        PSDataLevel::sharedInstance()->share();
    });
}

void PSHomePageScreen::onRateBtnClick(engine::Ref* sender, TouchEventType type) {
    Press(sender, type, [] {
        PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
        PSDataLevel::sharedInstance()->comment();
    });
}

void PSHomePageScreen::onMusicBtnClick(engine::Ref* sender, TouchEventType type) {
    Press(sender, type, [this] {
        PSSoundManage* sound = PSSoundManage::sharedInstance();
        // Effects are silent while sound is off, so exactly one of the two clicks is heard: the first
        // when sound goes off, the second when it comes on.
        sound->playSound(kSoundButton, false, false);
        // The state is read when the squash ends, not when the tap happens, so the flip starts
        // from whatever holds at that moment.
        sound->setSoundOn(!sound->isSoundOn());
        // This must follow the flip. With sound on before the tap, isSoundOn now gives false, so
        // music_on_ disappears and music_off_ takes its place.
        ShowSoundState();
        sound->playSound(kSoundButton, false, false);
    });
}

void PSHomePageScreen::ShowSoundState() {
    // One reading serves both buttons, so they cannot end up both shown or both hidden.
    const bool on = PSSoundManage::sharedInstance()->isSoundOn();
    if (music_on_) {
        music_on_->setVisible(on);
    }
    if (music_off_) {
        music_off_->setVisible(!on);
    }
}

// Looks the root up anew on each call, because the later sparkles run after a delay and no root
// pointer is kept. The result is null when the manager has no layout for this id.
engine::Node* PSHomePageScreen::Root() const {
    PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id());
    return layout ? layout->ui() : nullptr;
}

void PSHomePageScreen::AddSparkle(engine::Node* parent, const engine::Vec2& offset) {
    AddParticle(static_cast<EParticleType>(kSparkleParticle), parent, logo_point_ + offset, false);
}

// Sparkles appear at 0, 0.5, 1.0 and 1.5 seconds. This first link gets its parent from the caller;
// the delayed links are called without arguments and therefore ask Root().
void PSHomePageScreen::LogoEffect(engine::Node* root) {
    AddSparkle(root, {-175.0f, 75.0f});
    DelayTimeFunc(kSparkleInterval, this, AsMember(&PSHomePageScreen::LogoEffect2));
}

void PSHomePageScreen::LogoEffect2() {
    AddSparkle(Root(), {-100.0f, -32.0f});
    DelayTimeFunc(kSparkleInterval, this, AsMember(&PSHomePageScreen::LogoEffect3));
}

void PSHomePageScreen::LogoEffect3() {
    AddSparkle(Root(), {90.0f, 50.0f});
    DelayTimeFunc(kSparkleInterval, this, AsMember(&PSHomePageScreen::LogoEffect4));
}

// The end of the chain: nothing more is scheduled.
void PSHomePageScreen::LogoEffect4() {
    AddSparkle(Root(), {215.0f, -20.0f});
}

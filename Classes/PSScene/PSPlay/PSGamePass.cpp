/*
 * Takes the overlay through one cycle: InitUI finds and places the widgets, EnterGamePass raises
 * the overlay with its parts hidden and starts the entrance, and ShowButtons completes it after a
 * delay. A button press then goes through Press to ExitGamePass, which hides the root and lets the
 * game flow machine move on. The flag is_on_game_pass_ ties these steps together, since both the
 * delayed half and the back key depend on it.
 */
#include "PSScene/PSPlay/PSGamePass.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSGameIds.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSoundManage.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSWidgetLookup.h"
#include "PSTrace.h"
#include "StateMachine/Fsm.h"

#include "actions/Call.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "base/Log.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

namespace {

void SetVisible(engine::Node* node, bool visible) {
    // A null widget is skipped, so the Show and Hide methods below need no checks of their own.
    if (node) {
        node->setVisible(visible);
    }
}

// The game flow machine, asserted when it is missing.
Fsm* GameFsm() {
    // The pointer is returned even when the assertion fails, so callers still test it for null
    // before use.
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    ENGINE_ASSERT(fsm, "the game flow machine is missing");
    return fsm;
}

} // namespace

PSGamePass::PSGamePass(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSGamePass::InitUI(engine::Panel* root) {
    // 1. The widgets.
    root_ = root;
    card_ = PSFindWidget<engine::ImageWidget>(root, "Image_bg");
    // The lookups are nested, title inside card and words inside title, so their order matters.
    // The shadow is looked up from the root and is moved separately from the card.
    title_ = PSFindWidget<engine::ImageWidget>(card_, "Image_title");
    words_ = PSFindWidget<engine::ImageWidget>(title_, "Image_words");
    shadow_ = PSFindWidget<engine::ImageWidget>(root, "Image_shadow");
    replay_button_ = PSFindWidget<engine::Button>(card_, "Button_reset");
    photograph_button_ = PSFindWidget<engine::Button>(card_, "Button_photograph");
    if (!root_) {
        return;
    }
    // 2. to 4. The file places the shadow and the card as offsets from the root's centre.
    const engine::Vec2 centre(root_->getContentSize().width / 2, root_->getContentSize().height / 2);
    // The centre is added to the position already held: with a 640 x 960 root, an offset of (0,
    // 40) becomes (320, 520). A second run on the same widgets would add the centre again, whereas
    // PlaceCard sets positions afresh.
    if (shadow_) {
        shadow_->setPosition(centre + shadow_->getPosition());
    }
    FitResolution::SharedFitResolution()->FitNodeRelativeEditor(root_, FitResolution::kFitCenter,
                                                                FitResolution::kFitCenter);
    if (card_) {
        card_->setPosition(centre + card_->getPosition());
    }
    // 5. The buttons.
    if (replay_button_) {
        // The listeners keep a raw pointer to this object, so it must live as long as the buttons
        // can still call them.
        replay_button_->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onReplayBtnTouchCallback(sender, type);
            });
    }
    if (photograph_button_) {
        photograph_button_->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onPhotographBtnTouchCallback(sender, type);
            });
    }
}

void PSGamePass::RefreshData() {
    HideGamePass();
    is_on_game_pass_ = false;
    PSDataLevel::sharedInstance()->hideBannerAD();
}

// The flag goes up before the delayed call is scheduled, because ShowButtons gives up when it
// finds the flag false.
void PSGamePass::EnterGamePass() {
    PSTrace::LevelComplete();
    // 1. Up, with everything on it hidden.
    is_on_game_pass_ = true;
    ShowGamePass();
    HideImgBg();
    HideTitleImg();
    HideTitleWords();
    HideShadowBg();
    HideResetBtn();
    HidePhotographBtn();
    // 2. The card, the title and the words pop in one after another.
    NodeElasticAppear(card_, nullptr, 0.0f);
    NodeElasticAppear(title_, nullptr, 0.1f);
    NodeElasticAppear(words_, nullptr, 0.2f);
    // 3. Then the shadow and the buttons.
    DelayTimeFunc(kButtonsDelay, this, AsMember(&PSGamePass::ShowButtons));
    // 4. Meanwhile.
    PSDataLevel::sharedInstance()->hideBannerAD();
    // Replaces whatever position the card and shadow had, so an overlay last moved by
    // RefreshLayoutForAd starts again from the native offsets.
    RefreshLayoutForNative();
    PSSoundManage::sharedInstance()->playSound(kSoundSelectRole, false, false);
    PSDataLevel::sharedInstance()->ShowPopAD();
}

void PSGamePass::ShowButtons() {
    // The overlay may have gone meanwhile (a screen switch drops this call with its world).
    if (!is_on_game_pass_) {
        return;
    }
    ShowShadowBg();
    FadeInNode(shadow_, true, 0.2f);
    if (shadow_) {
        // A turn of 360 degrees in 4 seconds is 90 degrees a second, and it ends at the angle it
        // began with, so the repeat shows no jump.
        shadow_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kShadowTurn, 360.0f)));
    }
    ShowResetBtn();
    ShowPhotographBtn();
    RotateScaleIn(replay_button_, nullptr);
    RotateScaleIn(photograph_button_, nullptr);
}

// The flag stays true until the disappearance has finished, so the back key is still swallowed
// while the card is going. An empty `done` is allowed: the overlay then just hides.
void PSGamePass::ExitGamePass(bool hide_native_ad, std::function<void()> done) {
    NodeElasticDisAppear(
        card_,
        [this, hide_native_ad, done = std::move(done)] {
            if (done) {
                // Scheduled first but run last: the 0.1 s delay lets the root be hidden and the
                // flag cleared before the action changes the game's state.
                DelayTimeFunc(kActionDelay, engine::Call::create(done));
            }
            HideGamePass();
            if (hide_native_ad) {
                PSDataLevel::sharedInstance()->HideNativeAd();
            }
            is_on_game_pass_ = false;
        },
        0.0f);
}

void PSGamePass::Press(engine::Ref* sender, engine::Widget::TouchEventType type,
                       const std::function<void()>& action) {
    // Touch events other than ENDED are ignored, so a press acts on release and a cancelled touch
    // does nothing.
    if (type != engine::Widget::TouchEventType::ENDED) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    // The action is captured by copy because the reference points to a temporary made in the touch
    // callback, which may be gone when the squash ends.
    NodeCute(
        dynamic_cast<engine::Node*>(sender), [this, action] { ExitGamePass(true, action); }, true, true);
}

void PSGamePass::onReplayBtnTouchCallback(engine::Ref* sender, engine::Widget::TouchEventType type) {
    // The machine is fetched when the action runs, after the overlay has hidden, not at the moment
    // of the touch.
    Press(sender, type, [] {
        if (Fsm* fsm = GameFsm()) {
            fsm->HandleEvent(kGameEventGameReplay);
        }
    });
}

void PSGamePass::onPhotographBtnTouchCallback(engine::Ref* sender, engine::Widget::TouchEventType type) {
    Press(sender, type, [] {
        if (Fsm* fsm = GameFsm()) {
            // Unlike replay, which sends an event for the machine to handle, this asks for the
            // target state directly.
            fsm->GoState(kStateIdMachine, kGameStateDrawMenu);
        }
    });
}

// Offsets are measured from the root's current centre, so repeated calls do not add up. With a
// root 960 high the centre is at 480: the native layout puts the card at 500 and the shadow at
// 520, the advertisement layout at 730 and 750.
void PSGamePass::PlaceCard(float card_y, float shadow_y) {
    if (!root_) {
        return;
    }
    const engine::Vec2 centre(root_->getContentSize().width / 2, root_->getContentSize().height / 2);
    if (card_) {
        card_->setPosition(centre + engine::Vec2(0, card_y));
    }
    if (shadow_) {
        shadow_->setPosition(centre + engine::Vec2(0, shadow_y));
    }
}

void PSGamePass::RefreshLayoutForNative() {
    PlaceCard(kCardNativeY, kShadowNativeY);
    is_ad_layout_ = false;
}

void PSGamePass::RefreshLayoutForAd() {
    PlaceCard(kCardAdY, kShadowAdY);
    is_ad_layout_ = true;
}

// Ends in the native layout with is_ad_layout_ false, even if the advertisement layout was in use
// before.
void PSGamePass::HandleNativeAd() {
    PSDataLevel::sharedInstance()->hideBannerAD();
    RefreshLayoutForNative();
}

void PSGamePass::ShowGamePass() {
    SetVisible(root_, true);
}
void PSGamePass::HideGamePass() {
    SetVisible(root_, false);
}
void PSGamePass::ShowImgBg() {
    SetVisible(card_, true);
}
void PSGamePass::HideImgBg() {
    SetVisible(card_, false);
}
void PSGamePass::ShowTitleImg() {
    SetVisible(title_, true);
}
void PSGamePass::HideTitleImg() {
    SetVisible(title_, false);
}
void PSGamePass::ShowTitleWords() {
    SetVisible(words_, true);
}
void PSGamePass::HideTitleWords() {
    SetVisible(words_, false);
}
void PSGamePass::ShowShadowBg() {
    SetVisible(shadow_, true);
}
void PSGamePass::HideShadowBg() {
    SetVisible(shadow_, false);
}
void PSGamePass::ShowResetBtn() {
    SetVisible(replay_button_, true);
}
void PSGamePass::HideResetBtn() {
    SetVisible(replay_button_, false);
}
void PSGamePass::ShowPhotographBtn() {
    SetVisible(photograph_button_, true);
}
void PSGamePass::HidePhotographBtn() {
    SetVisible(photograph_button_, false);
}

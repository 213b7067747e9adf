/*
 * A carousel of three slots from which the player picks a patient, and the hand-over from that
 * pick to the game. What is shown follows from role_type_: RefreshRoles derives the two neighbours
 * from it and lays the slots out at rest. An arrow or a swipe changes role_type_ at once, slides
 * the old pictures by one slot, and RefreshRoles shows the new ones when the slide ends. busy_ is
 * set by a turn or a choice and cleared by RefreshRoles; arrows, swipes and taps on patients are
 * ignored meanwhile. A choice passes through the logo screen, whose waiting job ends by opening
 * the game.
 */
#include "PSScene/PSMenu/PSRoleSelectScreen.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSLogo/PSLogoScreen.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"

#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/Eased.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "skeleton/Skeleton.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

namespace {

using engine::Vec2;
using TouchEventType = engine::Widget::TouchEventType;

// ShowRole sets these colours and scales at rest and WidgetTurnEffect animates towards the same
// values, so a picture keeps its look when the new layout replaces the slide.
const engine::Color3B kSideColor{128, 128, 128};
const engine::Color3B kCentreColor{255, 255, 255};
constexpr float kSideScale = 0.7f;
constexpr float kCentreScale = 1.0f;

void Fit(engine::Node* node, FitResolution::FitType fx, FitResolution::FitType fy) {
    if (node) {
        FitResolution::SharedFitResolution()->FitNodeRelativeEditor(node, fx, fy);
    }
}

// The unchecked cast holds because InitUI puts only ImageWidget pointers into the slots; an empty
// slot gives null, which the callers test.
engine::ImageWidget* ImageOf(const PSWidget& holder) {
    return static_cast<engine::ImageWidget*>(holder.widget());
}

// Without actions, fully opaque.
void Settle(engine::Node* node) {
    if (node) {
        // Stopping comes first, or a fade still running would go on changing the opacity after it
        // was set.
        node->stopAllActions();
        node->setOpacity(255);
    }
}

} // namespace

PSRoleSelectScreen::PSRoleSelectScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

PSRoleSelectScreen::~PSRoleSelectScreen() = default;

void PSRoleSelectScreen::InitUI(engine::Panel* root) {
    ENGINE_ASSERT(root, "patient selection without its root panel");
    // 1. The widgets.
    bg_ = PSFindWidget<engine::ImageWidget>(root, "Image_bg");
    home_button_ = PSFindWidget<engine::Button>(root, "Button_home_page");
    auto* menu = PSFindWidget<engine::Panel>(root, "Panel_menu");
    mask_ = PSFindWidget<engine::ImageWidget>(menu, "Image_mask");
    auto* roles = PSFindWidget<engine::Panel>(menu, "Panel_roles");
    // The numbers in the layout's names do not follow the order on screen: 3 is the centre image
    // and 2 the right one.
    auto* left = PSFindWidget<engine::ImageWidget>(roles, "Image_role_1");
    auto* centre = PSFindWidget<engine::ImageWidget>(roles, "Image_role_3");
    auto* right = PSFindWidget<engine::ImageWidget>(roles, "Image_role_2");
    auto* arrow_left = PSFindWidget<engine::ImageWidget>(menu, "Image_arrow_left");
    auto* arrow_right = PSFindWidget<engine::ImageWidget>(menu, "Image_arrow_right");

    // 2. Fitted to the design area, then remembered where they ended up.
    Fit(bg_, FitResolution::kFitCenter, FitResolution::kFitCenter);
    Fit(home_button_, FitResolution::kFitLeft, FitResolution::kFitTop);
    Fit(menu, FitResolution::kFitCenter, FitResolution::kFitCenter);
    // Recorded only after the fitting, because Open sends the menu back to this place; recorded
    // earlier, it would be the unfitted one.
    menu_panel_.set_widget(menu, true);
    roles_panel_.set_widget(roles, true);
    slots_[kRoleSlotLeft].set_widget(left, true);
    slots_[kRoleSlotCenter].set_widget(centre, true);
    slots_[kRoleSlotRight].set_widget(right, true);
    arrow_left_.set_widget(arrow_left, true);
    arrow_right_.set_widget(arrow_right, true);

    // 3. Tags and touch handlers.
    if (home_button_) {
        home_button_->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onHomePageBtnClick(sender, type); });
    }
    // Both arrows share this handler, which tells them apart by the tags set below.
    auto on_arrow = [this](engine::Ref* sender, TouchEventType type) { onArrowBtnClick(sender, type); };
    if (arrow_left) {
        arrow_left->setTag(kArrowLeftTag);
        arrow_left->addTouchEventListener(on_arrow);
    }
    if (arrow_right) {
        arrow_right->setTag(kArrowRightTag);
        arrow_right->addTouchEventListener(on_arrow);
    }
    for (const PSWidget& slot : slots_) {
        if (slot.widget()) {
            slot.widget()->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onRoleSelectBtnClick(sender, type); });
        }
    }
}

// The patient must be settled before RefreshRoles, which works out the three slots from
// role_type_. That call also ends the busy state a choice leaves behind, so a new visit can be
// used again.
void PSRoleSelectScreen::RefreshData() {
    // 1. Swipes anywhere on the roles panel; touches still reach what lies behind it.
    if (engine::Widget* roles = roles_panel_.widget()) {
        roles->setSwallowTouches(false);
        roles->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchMoveListener(sender, type); });
        roles->setTouchEnabled(true);
    }
    // 2. The patient treated last, or the first one.
    role_type_ = OfferedAfter(kRolePatient5, +1);
    if (PSRoleInfo* current = PSRuntimeInfo::SharedRuntimeInfo()->current_role();
        current && current->static_role()) {
        // Table ids start at 1 and role values at 0: the row with id 3 gives role 2, and ShowRole
        // adds the 1 back when it looks the row up.
        role_type_ = static_cast<EGameRoleType>(current->static_role()->id() - 1);
    }
    // 3. and 4. The carousel around that patient, and no banner on this screen.
    RefreshRoles();
    PSDataLevel::sharedInstance()->hideBannerAD();
}

float PSRoleSelectScreen::ActionInReturnDuration() {
    return 0.0f;
}

float PSRoleSelectScreen::ActionOutReturnDuration() {
    return 0.0f;
}

void PSRoleSelectScreen::Open() {
    OpenWidgetTouchEventDispatcher(home_button_);
    OpenWidgetTouchEventDispatcher(roles_panel_.widget());
    for (const PSWidget& slot : slots_) {
        OpenWidgetTouchEventDispatcher(slot.widget());
    }
    OpenWidgetTouchEventDispatcher(arrow_left_.widget());
    OpenWidgetTouchEventDispatcher(arrow_right_.widget());
    PSDataLevel::sharedInstance()->hideBannerAD();
    // Scale and place are put back together, so a visit starts from the fitted layout whatever
    // moved the menu before.
    if (engine::Widget* menu = menu_panel_.widget()) {
        menu->setScale(1.0f);
        menu_panel_.GoInitialPos();
    }
}

void PSRoleSelectScreen::Close() {}

void PSRoleSelectScreen::Dispose() {}

EGameRoleType PSRoleSelectScreen::pre_role_type() const {
    return OfferedAfter(role_type_, -1);
}

EGameRoleType PSRoleSelectScreen::next_role_type() const {
    return OfferedAfter(role_type_, +1);
}

// Finds the nearest patient with a table row, walking from `role` in the direction of `step` (+1
// or -1) and wrapping at both ends. The remainder of a negative number is negative in C++, hence
// the added count: with a count of 5, role 0 and step -1, -1 % 5 is -1, plus 5 is 4, the last
// role.
EGameRoleType PSRoleSelectScreen::OfferedAfter(EGameRoleType role, int step) {
    const auto after = [role, step](int turn) {
        return ((role + step * turn) % kGameRoleTypeCount + kGameRoleTypeCount) % kGameRoleTypeCount;
    };
    // Patients whose row was left out at load (it could not be played) are passed over.
    for (int turn = 1; turn <= kGameRoleTypeCount; ++turn) {
        // The last turn comes back to `role` itself, so when it is the only patient with a row it
        // is its own neighbour on both sides.
        if (PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(after(turn) + 1)) {
            return static_cast<EGameRoleType>(after(turn));
        }
    }
    // No table rows at all (nothing loaded yet): the carousel turns through every slot.
    return static_cast<EGameRoleType>(after(1));
}

// Can be called at any time to return to rest: it depends on role_type_ and not on how far a slide
// had come. With only two patients on offer, the left and right slots show the same one.
void PSRoleSelectScreen::RefreshRoles() {
    // 1. Arrows and mask at rest.
    Settle(arrow_left_.widget());
    Settle(arrow_right_.widget());
    Settle(mask_);
    // 2. to 4. The three slots.
    ShowRole(kRoleSlotLeft, pre_role_type(), false);
    ShowRole(kRoleSlotCenter, role_type_, true);
    ShowRole(kRoleSlotRight, next_role_type(), false);
    // Started after ShowRole, which has just reset the position and scale of the centre image.
    JeteNode3(slots_[kRoleSlotCenter].widget(), 10.0f, 0.8f, true, 1.0f);
    JeteNode3Scale(mask_, 1.0f, 0.8f, 0.8f, true, 1.0f);
    // 5. The carousel takes swipes and taps again.
    busy_ = false;
}

// Resets whatever a turn or a choice changed on the slot's image: place, picture, touch, opacity,
// colour and scale. Without a table row the image keeps its former picture, but the rest is still
// reset.
void PSRoleSelectScreen::ShowRole(EUIRoleIndexType slot, EGameRoleType role, bool centre) {
    engine::ImageWidget* image = ImageOf(slots_[slot]);
    if (!image) {
        return;
    }
    slots_[slot].GoInitialPos();
    StaticRole* row = PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(role + 1);
    if (ENGINE_ASSERT(row, "no role row for a patient of the carousel")) {
        image->loadTexture(row->check_img(), engine::Widget::TextureResType::PLIST);
    }
    image->setTouchEnabled(centre);
    image->setOpacity(255);
    image->setColor(centre ? kCentreColor : kSideColor);
    image->setScale(centre ? kCentreScale : kSideScale);
}

// The pictures move left, so the right neighbour becomes the current patient. next_role_type reads
// role_type_, which is also what the caller passes as `role`, so the neighbour is worked out
// before it is overwritten.
void PSRoleSelectScreen::TurnLeft(EGameRoleType& role) {
    role = next_role_type();
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    busy_ = true;
    if (engine::Widget* arrow = arrow_left_.widget()) {
        // The two moves cancel out, -20 and then +20, so the arrow ends where it began after 0.5
        // s.
        arrow->runAction(engine::Sequence::create({engine::MoveBy::create(0.15f, Vec2(-20.0f, 0.0f)),
                                                   engine::MoveBy::create(0.35f, Vec2(20.0f, 0.0f))}));
    }
}

// The mirror of TurnLeft: the pictures move right and the left neighbour becomes the current
// patient.
void PSRoleSelectScreen::TurnRight(EGameRoleType& role) {
    role = pre_role_type();
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    busy_ = true;
    if (engine::Widget* arrow = arrow_right_.widget()) {
        arrow->runAction(engine::Sequence::create({engine::MoveBy::create(0.15f, Vec2(20.0f, 0.0f)),
                                                   engine::MoveBy::create(0.35f, Vec2(-20.0f, 0.0f))}));
    }
}

// role_type_ already names the new patient while the slots still carry the old pictures. The right
// image is the one that grows and brightens, as it is the one arriving in the centre.
void PSRoleSelectScreen::HandleArrowLeft() {
    TurnLeft(role_type_);
    WidgetTurnEffect(kRoleSlotLeft, true, false);
    WidgetTurnEffect(kRoleSlotCenter, true, false);
    WidgetTurnEffect(kRoleSlotRight, true, true);
    if (mask_) {
        // Ends the motion RefreshRoles gave the mask, so that the fade out and in, 0.5 s together,
        // runs alone; the next RefreshRoles starts that motion again.
        mask_->stopAllActions();
        mask_->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)}));
    }
}

// Here the left image is the one arriving in the centre.
void PSRoleSelectScreen::HandleArrowRight() {
    TurnRight(role_type_);
    WidgetTurnEffect(kRoleSlotLeft, false, true);
    WidgetTurnEffect(kRoleSlotCenter, false, false);
    WidgetTurnEffect(kRoleSlotRight, false, false);
    if (mask_) {
        mask_->stopAllActions();
        mask_->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)}));
    }
}

// Slides one slot's image to the neighbouring place. With the places at x 100, 300 and 500, a left
// turn moves the three images by -200 each: to -100, 100 and 300. After that RefreshRoles puts the
// images back into their own slots with new pictures, so the slots themselves never change order.
void PSRoleSelectScreen::WidgetTurnEffect(const EUIRoleIndexType& slot, bool left, bool to_centre) {
    engine::Widget* image = slots_[slot].widget();
    if (!image) {
        return;
    }
    // 1. Where the turn takes this slot's image.
    const Vec2& pl = slots_[kRoleSlotLeft].initial_pos();
    const Vec2& pc = slots_[kRoleSlotCenter].initial_pos();
    const Vec2& pr = slots_[kRoleSlotRight].initial_pos();
    Vec2 vector;
    switch (slot) {
    case kRoleSlotLeft:
        // On a left turn this image has no slot to go to, so it leaves outwards by the distance
        // between left and centre, without changing height.
        vector = left ? Vec2(pl.x - pc.x, 0.0f) : pc - pl;
        break;
    case kRoleSlotCenter:
        vector = left ? pl - pc : pr - pc;
        break;
    case kRoleSlotRight:
        // The counterpart on a right turn: the right image leaves outwards by the distance between
        // right and centre.
        vector = left ? pc - pr : Vec2(pr.x - pc.x, 0.0f);
        break;
    }
    // 2. From its own place, moved, scaled and tinted together; then the carousel is laid out anew.
    image->stopAllActions();
    // The vectors are measured between recorded places, so the image has to start exactly on its
    // own.
    slots_[slot].GoInitialPos();
    // The spawn runs the three changes side by side and the call follows when they are done. The
    // captured RefPtr keeps this screen alive until the action is released.
    image->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::MoveBy::create(kTurnSeconds, vector),
            engine::ScaleTo::create(kTurnSeconds, to_centre ? kCentreScale : kSideScale),
            engine::TintTo::create(kTurnSeconds, to_centre ? kCentreColor : kSideColor),
        }),
        engine::Call::create([keep = engine::RefPtr<PSRoleSelectScreen>(this)] { keep->RefreshRoles(); }),
    }));
}

void PSRoleSelectScreen::onHomePageBtnClick(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    PSSceneManager::SharedSceneManager()->GoToHomePageScreen();
    PSDataLevel::sharedInstance()->HideNativeAd();
}

// A touch during a turn or a choice is dropped, not queued.
void PSRoleSelectScreen::onArrowBtnClick(engine::Ref* sender, TouchEventType type) {
    // The arrows act as soon as the finger touches them.
    if (type != TouchEventType::BEGAN || busy_) {
        return;
    }
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kArrowRightTag) {
        HandleArrowRight();
    } else if (tag == kArrowLeftTag) {
        HandleArrowLeft();
    }
}

// Handles both a tap and a swipe that starts on a patient's picture. Once a swipe has started a
// turn, busy_ drops the later events of the touch for as long as the turn lasts, its release
// included.
void PSRoleSelectScreen::onRoleSelectBtnClick(engine::Ref* sender, TouchEventType type) {
    if (busy_) {
        return;
    }
    auto* image = static_cast<engine::Widget*>(sender);
    switch (type) {
    case TouchEventType::BEGAN:
        touch_start_ = image->getTouchBeganPosition();
        break;
    case TouchEventType::MOVED:
    case TouchEventType::CANCELLED:
        // A cancelled touch is measured like a move, so a swipe that ends off the image can still
        // turn the carousel.
        SwipeTo(image->getTouchMovePosition());
        break;
    case TouchEventType::ENDED:
        if (image == slots_[kRoleSlotCenter].widget()) {
            ChooseRole();
        }
        break;
    }
}

// Only moves matter to the panel; a tap on it does nothing.
void PSRoleSelectScreen::onTouchMoveListener(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::MOVED || busy_) {
        return;
    }
    auto* panel = static_cast<engine::Widget*>(sender);
    // BEGAN is not handled here, so the start is read anew with each move and the distance is that
    // of the whole touch.
    touch_start_ = panel->getTouchBeganPosition();
    SwipeTo(panel->getTouchMovePosition());
}

// Turns the carousel once the finger is more than kSwipeDistance from the start; a distance
// exactly equal to it does nothing. Moving the finger left, from x 300 to 200 for instance, gives
// d = -100 and brings in the next patient.
void PSRoleSelectScreen::SwipeTo(const Vec2& position) {
    const float d = position.x - touch_start_.x;
    if (d < -kSwipeDistance) {
        HandleArrowLeft();
    } else if (d > kSwipeDistance) {
        HandleArrowRight();
    } else {
        return;
    }
    // After a turn the distance counts from here, so the same stretch is not measured twice.
    touch_start_ = position;
}

// Starts the farewell animations and schedules the switch. busy_ stays set on purpose: nothing
// here clears it, so no second choice or turn can begin before RoleSelectComplete runs.
void PSRoleSelectScreen::ChooseRole() {
    engine::ImageWidget* centre = ImageOf(slots_[kRoleSlotCenter]);
    // 1. and 2. Busy until the screen switches; the chosen patient's picture.
    busy_ = true;
    PSSoundManage::sharedInstance()->playSound(kSoundSelectRole, false, false);
    if (StaticRole* row = PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(role_type_ + 1);
        row && centre) {
        // Replaces the check_img picture that ShowRole loaded; the next RefreshRoles puts that one
        // back.
        centre->loadTexture(row->uncheck_img(), engine::Widget::TextureResType::PLIST);
    }
    // 3. The arrows fade away.
    FadeOutNode(arrow_left_.widget(), 0.2f, nullptr);
    FadeOutNode(arrow_right_.widget(), 0.2f, nullptr);
    // 4. The side patients shrink and pale.
    for (EUIRoleIndexType slot : {kRoleSlotLeft, kRoleSlotRight}) {
        if (engine::Widget* image = slots_[slot].widget()) {
            // The images stay small and half transparent afterwards; ShowRole restores both values
            // on the next layout.
            image->runAction(engine::Spawn::create({
                engine::Eased::create(engine::Curve::ExponentialIn, engine::ScaleTo::create(0.5f, 0.2f)),
                engine::FadeTo::create(0.5f, 128),
            }));
        }
    }
    // 5. The chosen patient bounces.
    if (centre) {
        // The motion from RefreshRoles has to end first, or it would run along with the bounce.
        // The image jumps to 1.2, holds for 0.3 s and drops to 1.0 in 0.7 s, one second in all.
        centre->stopAllActions();
        centre->setScale(1.2f);
        centre->runAction(engine::Sequence::create({
            engine::Delay::create(0.3f),
            engine::Eased::create(engine::Curve::BounceOut, engine::ScaleTo::create(0.7f, 1.0f)),
        }));
    }
    // 6. to 8. No way back from here; the switch follows.
    PSSceneManager::SharedSceneManager()->SetBackKeyEnable(false);
    // The animations above only get kChoiceSeconds to be seen; the switch does not wait for them
    // to finish.
    DelayTimeFunc(kChoiceSeconds, this, AsMember(&PSRoleSelectScreen::RoleSelectComplete));
    if (centre) {
        centre->setTouchEnabled(false);
    }
    // 9. The choice effect flashes and bursts on the chosen patient.
    PlayChoiceEffect();
}

// Plays on a single skeleton that is created at the first choice and reused after that.
void PSRoleSelectScreen::PlayChoiceEffect() {
    engine::Widget* centre = slots_[kRoleSlotCenter].widget();
    if (!centre) {
        return;
    }
    // The effect lives on the centre image, so a later choice finds it there and plays it again.
    auto* effect = dynamic_cast<engine::Skeleton*>(centre->getChildByTag(kChoiceEffectTag));
    if (!effect) {
        effect = AddAnimation(kChoiceBurstAni, centre, Vec2::ZERO);
        if (!effect) {
            return;
        }
        // The tag is what the lookup above searches for; without it, another skeleton would be
        // added at each choice.
        effect->setTag(kChoiceEffectTag);
        effect->setLocalZOrder(kChoiceEffectZOrder);
    }
    PlayAnimation(effect, kChoiceFlashAni);
    PlayAnimation(effect, kChoiceBurstAni);
}

// The logo screen has to be current before the delay is set, because the delayed call belongs to
// the current world and not to this screen.
void PSRoleSelectScreen::RoleSelectComplete() {
    PSSceneManager::SharedSceneManager()->GoToLogoScreen();
    // On the logo screen's world, which is current now.
    const EGameRoleType chosen = role_type_;
    // The call captures the role by value and looks the logo screen up only when it runs, so it
    // needs nothing from this screen.
    DelayTimeFunc(kWaitingStartSeconds, engine::Call::create([chosen]() {
                      auto* logo =
                          PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSLogoScreen>(kLayoutLogo);
                      if (!ENGINE_ASSERT(logo, "no logo screen to wait on")) {
                          return;
                      }
                      // Runs when the waiting job is over: with its step counter starting at 0,
                      // that is 0.5 s plus 14 pauses of 0.3 s, or about 4.7 s. The role is set
                      // before the game screen opens, and RefreshData reads it back on the next
                      // visit to offer the same patient.
                      logo->ShowNativeAdLoading([chosen]() {
                          PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(chosen);
                          PSSceneManager::SharedSceneManager()->GoToGameScreen();
                      });
                  }));
}

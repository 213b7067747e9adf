/*
 * Runs one tool of the treatment game: its picture, the skeletal node that stands in for the
 * picture while a movement plays, and the ailments it can be used on. Init binds the table row and
 * InitTriggerTarget fills the map of ailments to test. During a drag CheckTrigger may store what
 * it finds in target_monster_, on which the hit methods and the movement listener then work. A hit
 * starts from OnItemPlay or at the end of a movement; one that is not accepted goes back as an
 * event to the item state machine.
 */
#include "PSScene/PSPlay/GameItemWidget.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSItemInfo.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSPlay/GameMonsterWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGameMenu.h"
#include "PSTrace.h"
#include "StateMachine/Fsm.h"

#include "actions/Eased.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Rect.h"
#include "core/Stage.h"
#include "scene/Sprite.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "ui/ImageWidget.h"

namespace {

constexpr float kFitWidth = 640.0f;
constexpr float kFitHeight = 960.0f;
constexpr float kBadgeSmall = 0.01f;
// Seconds of each of the badge's three scale steps, so the whole pop lasts 0.9 seconds.
constexpr float kBadgeStep = 0.3f;
constexpr int kSoundSprayEnd = 26;

// Looked up anew at each call and possibly null, so callers test the result even after the
// assertion.
PSGameContent* Content() {
    auto* content = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSGameContent>(kLayoutGameContent);
    ENGINE_ASSERT(content, "no game content logic");
    return content;
}

// World box of a node's content: origin at its local origin, size scaled or not.
engine::Rect WorldBox(const engine::Node* node, bool scaled) {
    // Local zero is the lower left corner of the content whatever the anchor. Only the node's own
    // scale enters the size; the ancestors affect just the corner.
    const engine::Vec2 origin = node->toWorld(engine::Vec2::ZERO);
    const engine::Size& size = node->getContentSize();
    const float sx = scaled ? node->getScaleX() : 1.0f;
    const float sy = scaled ? node->getScaleY() : 1.0f;
    return engine::Rect(origin.x, origin.y, size.width * sx, size.height * sy);
}

} // namespace

// The steps build on each other: the fitted position is copied to the skeletal node and then kept
// as the tray place, so fitting must come first. Without a picture only the type, the record and
// the null picture are set.
void GameItemWidget::Init(PSLayoutLogic* logic, EGameItemType type, engine::ImageWidget* image,
                          bool keep_position, bool fit_position) {
    // 1. Type, record and picture.
    item_type_ = type;
    item_info_ = PSUserInfo::SharedUserInfo()->GetItemList()->item(type);
    ENGINE_ASSERT(item_info_ && item_info_->static_item(), "no runtime record for the tool");
    image_ = image;
    if (!image_) {
        return;
    }
    // 2. Positions laid out for 640 x 960 follow the design area.
    if (fit_position) {
        // With a design area of 768 x 1024, a picture laid out at (320, 480) moves to (384, 512).
        const engine::Size design = engine::Stage::getInstance()->getDesignSize();
        image_->setPosition(image_->getPositionX() * design.width / kFitWidth,
                            image_->getPositionY() * design.height / kFitHeight);
    }
    StaticItem* row = item_info_ ? item_info_->static_item() : nullptr;
    // 3. The skeletal node, when the touch slot names an animation.
    if (row && !row->ani_ids().empty() && row->ani_ids()[0] != 0 && logic) {
        // The node becomes a sibling of the picture, so both use the same coordinates and a
        // position can be copied from one to the other unchanged.
        animation_node_ = logic->AddAnimation(row->ani_ids()[0], image_->getParent(), image_->getPosition());
        if (ENGINE_ASSERT(animation_node_, "the tool's skeletal node cannot be made")) {
            animation_node_->setLocalZOrder(image_->getLocalZOrder());
            // The callback keeps a bare pointer to this widget, so the widget must live as long as
            // the node can report movements.
            animation_node_->getPlayer()->setMovementEventCallback(
                [this](engine::Skeleton* node, engine::MovementEventType event, const std::string& movement) {
                    AnimationMovementEventListener(node, event, movement);
                });
        }
    }
    // 4. The tray place.
    if (keep_position) {
        // This is the home that GoInitialPos and TurnInitialPos return to and from which TouchMove
        // measures its offset. Without keep_position the earlier value stays.
        initial_position_ = image_->getPosition();
    }
    // 5. Targets and their marks.
    target_class_ids_.clear();
    // Runs parallel to target_class_ids_, index by index, so both lists must always be filled
    // together.
    target_done_.clear();
    if (row) {
        for (int id : row->targets()) {
            target_class_ids_.push_back(id);
            target_done_.push_back(false);
        }
    }
    // 6. The completion badge.
    if (auto* tag = dynamic_cast<engine::ImageWidget*>(image_->getChildByName("completeTag"))) {
        tag->stopAllActions();
        tag->setScale(kBadgeSmall);
        tag->setVisible(false);
        complete_tag_ = tag;
    }
}

// --- Targets ---------------------------------------------------------------------------------------

void GameItemWidget::InitTriggerTarget() {
    // Rebuilt from the row's ids, which are one above the ailment type: id 5 stands for type 4,
    // and 0 is skipped. Ailments already treated are entered too; CheckTrigger passes over those
    // that are not active.
    trigger_targets_.clear();
    for (int id : target_class_ids_) {
        if (id != 0) {
            const auto type = static_cast<EGameMonsterType>(id - 1);
            add_trigger_target(type, monster_img(type));
        }
    }
    if (image_) {
        image_->setTouchEnabled(true);
        // Ends a glide still under way, along with any completion action waiting behind it.
        image_->stopAllActions();
    }
}

// Puts one ailment back into the hit test, but only if the row lists it; other types are ignored.
// The first match is enough because the map holds one entry per type.
void GameItemWidget::ResetTriggerTarget(EGameMonsterType type) {
    for (int id : target_class_ids_) {
        if (id == type + 1) {
            add_trigger_target(type, monster_img(type));
            return;
        }
    }
}

void GameItemWidget::RemoveTrigger(const EGameMonsterType& type) {
    PSMonsterInfo* info = PSUserInfo::SharedUserInfo()->GetMonsterList()->monster(type);
    // An ailment that still needs hits stays in the map, so the tool can find it again.
    if (info && info->IsTriggerDone()) {
        trigger_targets_.erase(type);
    }
}

void GameItemWidget::RemoveTrigger() {
    if (target_monster_ != -1) {
        RemoveTrigger(target_monster_);
    }
}

void GameItemWidget::add_trigger_target(EGameMonsterType type, engine::ImageWidget* image) {
    trigger_targets_[type] = image;
}

// --- Positions -------------------------------------------------------------------------------------

void GameItemWidget::GoInitialPos() {
    if (!item_info_ || !image_) {
        return;
    }
    // Idle covers the time from the order to go home until OnItemTouch clears it.
    is_idle_ = true;
    image_->setPosition(initial_position_);
    if (animation_node_) {
        animation_node_->setPosition(image_->getPosition());
    }
}

void GameItemWidget::GoConfigPos() {
    if (!item_info_ || !item_info_->static_item() || !image_) {
        return;
    }
    image_->setPosition(item_info_->static_item()->config_pos());
    if (animation_node_) {
        animation_node_->setPosition(image_->getPosition());
    }
}

// Glides the picture and the skeletal node side by side. The completion hangs on the picture alone
// and so runs once; it is dropped if another glide replaces this one, and does not run at all
// without a picture.
void GameItemWidget::TurnPos(const engine::Vec2& position, engine::FiniteAction* completion) {
    if (!image_) {
        return;
    }
    // Builds a fresh action per call, since one action instance can drive only one node at a time.
    auto glide = [&]() {
        return engine::Eased::create(engine::Curve::ExponentialOut,
                                     engine::MoveTo::create(kGlideSeconds, position));
    };
    image_->stopAllActions();
    if (completion) {
        image_->runAction(engine::Sequence::create({glide(), completion}));
    } else {
        image_->runAction(glide());
    }
    if (animation_node_) {
        animation_node_->stopAllActions();
        animation_node_->runAction(glide());
    }
}

void GameItemWidget::TurnInitialPos(engine::FiniteAction* completion) {
    // Set when the glide starts, not when it arrives; IsInitialPos tells whether the picture has
    // reached its place.
    is_idle_ = true;
    TurnPos(initial_position_, completion);
}

void GameItemWidget::TurnConfigPos() {
    if (item_info_ && item_info_->static_item()) {
        TurnPos(item_info_->static_item()->config_pos(), nullptr);
    }
}

bool GameItemWidget::IsInitialPos() const {
    if (!item_info_ || !image_) {
        return true;
    }
    // An exact comparison, so a picture still gliding home counts as away. A tool without record
    // or picture counts as home.
    return image_->getPosition() == initial_position_;
}

// --- Dragging --------------------------------------------------------------------------------------

void GameItemWidget::TouchMove() {
    if (!image_) {
        return;
    }
    // The finger keeps the offset it had from the tray place when the touch began.
    const engine::Vec2 offset = image_->getTouchBeganPosition() - initial_position_;
    // With the tray place at (100, 50) and a touch begun at (110, 60) the offset is (10, 10), so a
    // finger at (300, 400) puts the picture at (290, 390).
    image_->setPosition(image_->getTouchMovePosition() - offset);
    // Clamped before the skeletal node copies the position, so that both stop at the same border.
    CheckItemMoveRange();
    if (animation_node_) {
        animation_node_->setPosition(image_->getPosition());
    }
}

void GameItemWidget::CheckItemMoveRange() {
    if (!image_ || !item_info_ || !item_info_->static_item() || !image_->getParent()) {
        return;
    }
    // The box and the move range are compared in world coordinates. With a range from 0 to 640, a
    // box 100 wide at x 600 would end at 700, so its corner goes back to 540. If the box is larger
    // than the range, the lower border is tested first and wins.
    const engine::Rect box = WorldBox(image_, true);
    const engine::Rect& range = item_info_->static_item()->move_range();
    engine::Vec2 corner = box.origin;
    if (box.getMinX() < range.getMinX()) {
        corner.x = range.getMinX();
    } else if (box.getMaxX() > range.getMaxX()) {
        corner.x = range.getMaxX() - box.size.width;
    }
    if (box.getMinY() < range.getMinY()) {
        corner.y = range.getMinY();
    } else if (box.getMaxY() > range.getMaxY()) {
        corner.y = range.getMaxY() - box.size.height;
    }
    const engine::Size& size = image_->getContentSize();
    const engine::Vec2& anchor = image_->getAnchorPoint();
    const engine::Vec2 local = image_->getParent()->toLocal(corner);
    // setPosition places the anchor, not the corner, so the anchor's share of the scaled size is
    // added: a corner at 540 with width 100, anchor 0.5 and scale 1 gives 590.
    image_->setPosition(local.x + size.width * anchor.x * image_->getScaleX(),
                        local.y + size.height * anchor.y * image_->getScaleY());
}

// --- Hit test and hits -----------------------------------------------------------------------------

EGameMonsterType GameItemWidget::CheckTrigger(bool remember) {
    auto result = static_cast<EGameMonsterType>(-1);
    if (ENGINE_ASSERT(item_info_ && item_info_->static_item() && image_,
                      "a hit test without the tool's row")) {
        const engine::Rect& trigger = item_info_->static_item()->trigger_rect();
        const engine::Vec2 origin = image_->toWorld(engine::Vec2::ZERO);
        const float sx = image_->getScaleX();
        const float sy = image_->getScaleY();
        // The row's trigger area is relative to the picture's corner and unscaled. With the corner
        // at (200, 300), scale 2 and an area of 40 x 30 at (10, 20), the working area is 80 x 60
        // at (220, 340).
        const engine::Rect working(origin.x + trigger.origin.x * sx, origin.y + trigger.origin.y * sy,
                                   trigger.size.width * sx, trigger.size.height * sy);
        // The first active ailment that overlaps is taken, in the map's order; distance plays no
        // part.
        for (const auto& [type, picture] : trigger_targets_) {
            if (!ENGINE_ASSERT(picture, "a target ailment without its picture")) {
                continue;
            }
            GameMonsterWidget* monster = monster_widget(type);
            if (!monster || !monster->IsMonsterActive()) {
                continue;
            }
            if (WorldBox(picture, false).intersectsRect(working)) {
                result = type;
                break;
            }
        }
    }
    // A miss is remembered as well: it stores -1, which makes HitStart and HitEnd do nothing.
    // Without the flag the call only probes and the former target stays.
    if (remember) {
        target_monster_ = result;
    }
    return result;
}

// Glides the tool so that the centre of its trigger area comes to lie on the ailment's anchor
// point.
void GameItemWidget::MoveTarget(EGameMonsterType type) {
    engine::ImageWidget* target = monster_img(type);
    if (!ENGINE_ASSERT(target, "no picture of the target ailment") || !image_ || !item_info_ ||
        !item_info_->static_item()) {
        return;
    }
    const engine::Rect& trigger = item_info_->static_item()->trigger_rect();
    const engine::Vec2 aim = target->toWorld(target->getAnchorPointInPoints());
    const engine::Vec2 centre = image_->toWorld(engine::Vec2::ZERO) + trigger.origin +
                                engine::Vec2(trigger.size.width / 2.0f, trigger.size.height / 2.0f);
    // The world distance still to go is added to the present position: aim (300, 500), centre
    // (250, 420) and position (240, 400) give (290, 480). This needs a parent whose units match
    // world units.
    TurnPos(aim - centre + image_->getPosition(), nullptr);
}

void GameItemWidget::MoveTarget() {
    if (ENGINE_ASSERT(target_monster_ != -1, "no target ailment to glide onto")) {
        MoveTarget(target_monster_);
    }
}

void GameItemWidget::UpdateDynamicParms(const int& process, std::vector<float>& parms) const {
    // Only the suck-in process depends on where the tool is now; for others the row's own
    // parameters stay untouched.
    if (process != kHitProcessSuckIn || !image_ || !item_info_ || !item_info_->static_item()) {
        return;
    }
    const engine::Rect& trigger = item_info_->static_item()->trigger_rect();
    const engine::Vec2 origin = image_->toWorld(engine::Vec2::ZERO);
    parms.clear();
    // The point is the middle of the trigger area's right edge in world coordinates. With the
    // picture's corner at (100, 200) and an area of 60 x 40 at (10, 20) it is (170, 240).
    parms.push_back(origin.x + trigger.origin.x + trigger.size.width);
    parms.push_back(origin.y + trigger.origin.y + trigger.size.height / 2.0f);
}

void GameItemWidget::HitStart() {
    if (target_monster_ == -1 || !item_info_ || !item_info_->static_item()) {
        return;
    }
    StaticItem* row = item_info_->static_item();
    // A copy, because UpdateDynamicParms may replace the values and the table row must keep its
    // own.
    std::vector<float> parms = row->hit_process_parms();
    UpdateDynamicParms(row->hit_process_id(), parms);
    GameMonsterWidget* monster = monster_widget(target_monster_);
    // Traced before the ailment answers, which may count the hit and cure it at once.
    const bool open =
        monster && monster->AcceptsHit(static_cast<EGameItemHitProcessId>(row->hit_process_id()));
    if (open) {
        PSTrace::Hit(target_monster_, item_type_);
    }
    // OnHit is called only if the ailment accepts this process. A missing ailment, a closed one
    // and a refused hit all end in the same event to the state machine.
    if (!open || !monster->OnHit(static_cast<EGameItemHitProcessId>(row->hit_process_id()), parms)) {
        SendItemEvent(kItemEventTurnControl);
    }
}

void GameItemWidget::HitEnd() {
    if (target_monster_ == -1) {
        return;
    }
    if (GameMonsterWidget* monster = monster_widget(target_monster_)) {
        monster->ItemHitOnStop();
    }
}

// --- Animation and sound moments -------------------------------------------------------------------

bool GameItemWidget::PlayAni(PSLayoutLogic* logic, EItemAniType kind) {
    if (!ENGINE_ASSERT(animation_node_ && logic, "the tool has no skeletal node to play on")) {
        return false;
    }
    const std::string movement = movement_of(ani_id(kind));
    if (!movement.empty()) {
        logic->PlayAnimation(animation_node_, movement);
    }
    return true;
}

void GameItemWidget::OnItemTouch(PSLayoutLogic* logic) {
    is_idle_ = false;
    // The id is tested first so that a tool without a touch movement keeps its picture and does
    // not trip PlayAni's assertion.
    if (ani_id(kItemAniTouch) != 0 && PlayAni(logic, kItemAniTouch)) {
        ItemShowAni();
    }
    // Sound slots use -1 for empty, unlike animation slots, so sound 0 can be played.
    if (sound_id(kItemSoundTouch) != -1) {
        PSSoundManage::sharedInstance()->playSound(static_cast<PS_RES_SOUND_ID>(sound_id(kItemSoundTouch)),
                                                   true, item_type_ == kItemWaterSprayer);
    }
}

void GameItemWidget::OnItemTrigger(PSLayoutLogic* logic) {
    if (ani_id(kItemAniTrigger) != 0) {
        // If a tool with this flag is already playing its trigger movement, the movement runs on
        // instead of starting over; only the switch to the node is repeated.
        const bool keep =
            HasFlag(kItemEventTakeInPlate) && animation_node_ && animation_node_->getPlayer()->isPlaying() &&
            animation_node_->getPlayer()->getCurrentMovementName() == movement_of(ani_id(kItemAniTrigger));
        if (keep || PlayAni(logic, kItemAniTrigger)) {
            ItemShowAni();
        }
    }
    if (sound_id(kItemSoundTrigger) != -1) {
        PSSoundManage::sharedInstance()->playSound(static_cast<PS_RES_SOUND_ID>(sound_id(kItemSoundTrigger)),
                                                   false, false);
    }
}

void GameItemWidget::OnItemPlay(PSLayoutLogic* logic) {
    if (ani_id(kItemAniPlay) != 0) {
        PlayAni(logic, kItemAniPlay);
    } else {
        // Without a play movement the hit starts at once. With one, the movement listener starts
        // it or takes the next step when the movement ends.
        HitStart();
    }
    if (sound_id(kItemSoundPlay) != -1) {
        PSSoundManage::sharedInstance()->playSound(static_cast<PS_RES_SOUND_ID>(sound_id(kItemSoundPlay)),
                                                   false, false);
    }
}

void GameItemWidget::OnItemRelease(PSLayoutLogic* logic) {
    // The picture comes back only when this movement completes, through ItemShowImg in the
    // listener.
    if (ani_id(kItemAniRelease) != 0 && PlayAni(logic, kItemAniRelease)) {
        ItemShowAni();
    }
    // Must come before the spray's closing sound, which it would otherwise cut off.
    PSSoundManage::sharedInstance()->stopSound();
    if (item_type_ == kItemWaterSprayer) {
        PSSoundManage::sharedInstance()->playSound(static_cast<PS_RES_SOUND_ID>(kSoundSprayEnd), false,
                                                   false);
    }
}

void GameItemWidget::ItemShowAni() {
    if (!image_) {
        return;
    }
    // The picture turns transparent but stays a visible node: TouchMove goes on reading its touch
    // positions and leads the skeletal node by it.
    image_->setOpacity(0);
    if (complete_tag_) {
        complete_tag_->setOpacity(0);
    }
    if (animation_node_) {
        animation_node_->setVisible(true);
    }
    // Such a tool leaves a still copy at its tray place while the node is out. The copy is made at
    // the first need, found again by its tag and from then on only shown or hidden.
    if (HasFlag(kItemEventKeepHomeImage) && image_->getParent()) {
        auto* copy = dynamic_cast<engine::ImageWidget*>(image_->getParent()->getChildByTag(kHomeImageTag));
        if (!copy) {
            copy = dynamic_cast<engine::ImageWidget*>(image_->clone());
            if (!ENGINE_ASSERT(copy, "the tool's picture cannot be copied")) {
                return;
            }
            copy->setTouchEnabled(false);
            image_->getParent()->addChild(copy, image_->getLocalZOrder() - 1, kHomeImageTag);
            copy->setPosition(initial_position_);
            // The picture is already transparent when it is cloned, so the copy's opacity is set
            // explicitly.
            copy->setOpacity(255);
        }
        copy->setVisible(true);
    }
}

void GameItemWidget::ItemShowImg() {
    // Called after ItemShowAni, which has made the tray copy, so a missing copy is reported here.
    // ShowInTray may run before any use and accepts its absence.
    ShowPicture(true);
}

void GameItemWidget::ShowInTray() {
    if (animation_node_) {
        // The glide and the movement end before the picture takes over, so the hidden node does
        // not go on moving.
        animation_node_->stopAllActions();
        if (engine::SkeletonPlayer* player = animation_node_->getPlayer()) {
            player->stop();
        }
    }
    ShowPicture(false);
}

void GameItemWidget::ShowPicture(bool copy_expected) {
    if (!image_) {
        return;
    }
    image_->setOpacity(255);
    if (complete_tag_) {
        complete_tag_->setOpacity(255);
    }
    if (animation_node_) {
        animation_node_->setVisible(false);
    }
    if (!HasFlag(kItemEventKeepHomeImage) || !image_->getParent()) {
        return;
    }
    engine::Node* copy = image_->getParent()->getChildByTag(kHomeImageTag);
    if (copy_expected && !ENGINE_ASSERT(copy, "the tray copy of the tool is missing")) {
        return;
    }
    if (copy) {
        copy->setVisible(false);
    }
}

void GameItemWidget::AnimationMovementEventListener(engine::Skeleton*, engine::MovementEventType type,
                                                    const std::string& movement) {
    // The end of a loop counts like the end of a movement, so a looping movement triggers its step
    // on every pass.
    if (type != engine::MovementEventType::Complete && type != engine::MovementEventType::LoopComplete) {
        return;
    }
    // Movements are recognised by name. Empty slots are ruled out by their id, as they have no
    // name to compare. If two slots share a movement, play comes before trigger and trigger before
    // release.
    auto is = [&](EItemAniType kind) { return ani_id(kind) != 0 && movement == movement_of(ani_id(kind)); };
    if (is(kItemAniPlay)) {
        // Tools with this flag start the hit at the end of the trigger movement, and the end of
        // the play movement takes the ailment along. Other tools start the hit here.
        if (HasFlag(kItemEventTurnDragTarget)) {
            // Let go before its play movement ended, the tool is on its way home and carries nothing: hiding
            // the ailment's animation now would leave an uncured ailment invisible on the tongue.
            if (!IsAtWork()) {
                return;
            }
            if (GameMonsterWidget* monster = monster_widget(target_monster_)) {
                // LoosenBug shows the animation again when the ailment is let go.
                monster->SetAniVisible(false);
            }
            SendItemEvent(kItemEventTurnDragTarget);
        } else {
            HitStart();
        }
    } else if (is(kItemAniTrigger)) {
        if (HasFlag(kItemEventTurnDragTarget)) {
            HitStart();
        }
        // Checked independently of the flag above, so a tool may have both; the picture is then
        // hidden after the hit has started.
        if (HasFlag(kItemEventShakeDevice)) {
            if (engine::ImageWidget* picture = monster_img(target_monster_)) {
                picture->setVisible(false);
            }
        }
    } else if (is(kItemAniRelease)) {
        ItemShowImg();
    }
}

bool GameItemWidget::IsAtWork() const {
    Fsm* items = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm();
    auto* menu = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSGameMenu>(kLayoutGameMenu);
    // The state machine is shared between the tools, so its state alone does not say which one is
    // working; the menu's current item does.
    return items && items->current_state_id() == kItemStateTrigger && menu && menu->current_item() == this;
}

// Puts the target's own picture into the tool's animation, so the movement shows the ailment that
// was actually caught.
void GameItemWidget::AniSkinChange() {
    engine::ImageWidget* target = monster_img(target_monster_);
    if (!ENGINE_ASSERT(target, "no picture of the target ailment")) {
        return;
    }
    engine::Sprite* sprite = target->getVirtualRenderer();
    if (!ENGINE_ASSERT(sprite && sprite->getTexture(), "the ailment's picture is not drawn by a sprite")) {
        return;
    }
    // A second sprite on the same texture is needed because a node can have only one parent. The
    // rectangle and the rotation flag pick the same frame out of the texture.
    engine::Sprite* skin = engine::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                                             sprite->isTextureRectRotated());
    if (!ENGINE_ASSERT(skin, "the ailment's picture cannot be copied")) {
        return;
    }
    engine::Bone* bone = animation_node_ ? animation_node_->getBone("Layer30") : nullptr;
    if (!ENGINE_ASSERT(bone, "the tool's animation has no bone \"Layer30\"")) {
        return;
    }
    // The new display is added and selected before the old one is removed, so the bone is not left
    // without a display in between.
    bone->addDisplay(skin, 1);
    bone->changeDisplayWithIndex(1);
    bone->removeDisplay(0);
}

// --- Ailments --------------------------------------------------------------------------------------

GameMonsterWidget* GameItemWidget::monster_widget(EGameMonsterType type) const {
    // Null when the content logic or the ailment is missing; monster_img passes that on, so users
    // of either must test for it.
    PSGameContent* content = Content();
    return content ? content->monster(type) : nullptr;
}

engine::ImageWidget* GameItemWidget::monster_img(EGameMonsterType type) const {
    GameMonsterWidget* monster = monster_widget(type);
    return monster ? monster->image() : nullptr;
}

// Asks the ailments themselves instead of target_done_: each must have its hits done and also be
// gone, so one still on its way out gives false. A tool without targets is complete.
bool GameItemWidget::IsClearMonsterComplete() const {
    for (int id : target_class_ids_) {
        if (id == 0) {
            continue;
        }
        GameMonsterWidget* monster = monster_widget(static_cast<EGameMonsterType>(id - 1));
        if (!ENGINE_ASSERT(monster, "a target ailment without its widget")) {
            return false;
        }
        if (!monster->monster_info() || !monster->monster_info()->IsTriggerDone() ||
            monster->state_id() != GameMonsterWidget::kStateGone) {
            return false;
        }
    }
    return true;
}

// Takes the row's numbering, one above the type. With targets 3 and 5, a call with 3 returns false
// and a call with 5 pops the badge and returns true; a later call with 7 marks nothing and just
// shows the badge at full size.
bool GameItemWidget::onMonsterComplete(int class_id) {
    bool marked = false;
    for (std::size_t i = 0; i < target_class_ids_.size(); ++i) {
        // The loop does not stop at a match, so an id listed twice is marked in both places.
        if (target_class_ids_[i] == class_id) {
            target_done_[i] = true;
            marked = true;
        }
    }
    for (bool done : target_done_) {
        if (!done) {
            return false;
        }
    }
    if (complete_tag_) {
        complete_tag_->stopAllActions();
        complete_tag_->setVisible(true);
        if (marked) {
            complete_tag_->setScale(kBadgeSmall);
            // Overshoots to 1.1, dips to 0.9 and settles at 1.
            complete_tag_->runAction(engine::Sequence::create({engine::ScaleTo::create(kBadgeStep, 1.1f),
                                                               engine::ScaleTo::create(kBadgeStep, 0.9f),
                                                               engine::ScaleTo::create(kBadgeStep, 1.0f)}));
        } else {
            complete_tag_->setScale(1.0f);
        }
    }
    return true;
}

void GameItemWidget::resetMonsterComplete() {
    std::fill(target_done_.begin(), target_done_.end(), false);
    if (complete_tag_) {
        complete_tag_->stopAllActions();
        complete_tag_->setScale(kBadgeSmall);
        complete_tag_->setVisible(false);
        // ItemShowAni may have left the badge transparent, which would keep it unseen at the next
        // completion.
        complete_tag_->setOpacity(255);
    }
}

void GameItemWidget::LoosenBug() {
    if (GameMonsterWidget* monster = monster_widget(target_monster_)) {
        monster->SetAniVisible(true);
    }
}

void GameItemWidget::set_visible(bool visible) {
    if (image_) {
        image_->setVisible(visible);
    }
    if (animation_node_) {
        animation_node_->setVisible(visible);
    }
}

bool GameItemWidget::IsMonsterActive(engine::Node* node) {
    if (!node) {
        return false;
    }
    // A node is on screen only if it and its whole chain of parents are visible. Opacity is not
    // looked at, so a transparent node still counts.
    for (engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// --- Row fields ------------------------------------------------------------------------------------

bool GameItemWidget::HasFlag(EGameItemFsmEventId flag) const {
    return item_info_ && item_info_->static_item() && item_info_->static_item()->ExistEventId(flag);
}

int GameItemWidget::ani_id(EItemAniType kind) const {
    if (!item_info_ || !item_info_->static_item()) {
        return 0;
    }
    const auto& ids = item_info_->static_item()->ani_ids();
    // A row may list fewer ids than there are kinds: kind 3 in a list of two gives 0, the same as
    // an empty slot.
    return static_cast<std::size_t>(kind) < ids.size() ? ids[static_cast<std::size_t>(kind)] : 0;
}

int GameItemWidget::sound_id(EItemSoundType kind) const {
    if (!item_info_ || !item_info_->static_item()) {
        return -1;
    }
    const auto& ids = item_info_->static_item()->sound_ids();
    return static_cast<std::size_t>(kind) < ids.size() ? ids[static_cast<std::size_t>(kind)] : -1;
}

std::string GameItemWidget::movement_of(int animation_id) const {
    // Empty slots return before the table lookup, so the assertion below reports only ids that
    // name a missing row.
    if (animation_id == 0) {
        return {};
    }
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    return ENGINE_ASSERT(row, "the tool's animation slot has no animation row") ? row->ani_name()
                                                                                : std::string();
}

void GameItemWidget::SendItemEvent(int event_id) const {
    // Without a state machine the event is dropped silently.
    if (Fsm* items = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm()) {
        items->HandleEvent(event_id);
    }
}

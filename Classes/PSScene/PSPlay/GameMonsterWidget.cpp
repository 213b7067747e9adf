/*
 * Runs one ailment through a machine of five states: ready, idle, action, hit and gone. Init ties
 * together the picture, the runtime record and an optional skeletal node, then registers the
 * machine's callbacks. OnHit lets a tool's hit in, and entering the hit state starts the hit
 * movement. The hit is counted on entry or at a frame event of that movement, as the row's timing
 * says, and the record then decides between idle and gone. Results go out through the menu's
 * current tool, the item machine and a notification. The callbacks hold a plain this, so the
 * machine is disposed before the widget dies.
 */
#include "PSScene/PSPlay/GameMonsterWidget.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/PSLayout.h"
#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSPlay/GameItemWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGameMenu.h"
#include "PSScene/PSPlay/PSStringObject.h"
#include "PSTrace.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "StateMachine/StateCallback.h"

#include "actions/MoveTo.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "events/NotificationCenter.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kSuckInSeconds = 0.25f;
constexpr int kReverseChunk = 10;

// Gives null both when the layout is absent and when its logic is of another type, so callers test
// a single pointer.
template <typename Logic>
Logic* LogicOfLayout(ELayoutId id) {
    PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id);
    return layout ? dynamic_cast<Logic*>(layout->logic()) : nullptr;
}

} // namespace

GameMonsterWidget::~GameMonsterWidget() {
    // The states hold callbacks bound to this object; they have to be cleared while it still
    // exists.
    dispose_monster_fsm();
}

void GameMonsterWidget::Init(PSLayoutLogic* logic, EGameMonsterType type, engine::ImageWidget* image,
                             bool keep_position) {
    // 1. Type, picture and runtime record.
    monster_type_ = type;
    image_ = image;
    monster_info_ = PSUserInfo::SharedUserInfo()->GetMonsterList()->monster(type);
    ENGINE_ASSERT(monster_info_ && monster_info_->static_monster(), "no runtime record for the ailment");
    // 2. One skeletal node, of the first animation the row names.
    int first = 0;
    if (monster_info_ && monster_info_->static_monster()) {
        // Slots may hold 0 for no animation, so the first non-zero id is taken: {0, 0, 31, 32}
        // gives 31. One node serves every slot, and later calls only switch its movement.
        for (int id : monster_info_->static_monster()->ani_ids()) {
            if (id != 0) {
                first = id;
                break;
            }
        }
    }
    // The assertion yields its condition, so it reports and guards in one step. With first at 0 it
    // is not evaluated, which lets a purely pictured ailment pass silently without a node.
    if (first != 0 && ENGINE_ASSERT(image_ && logic, "an animated ailment needs its picture and logic")) {
        if (ENGINE_ASSERT(PSAniTbl::SharedAniTbl()->ani(first), "no animation row for the ailment")) {
            animation_node_ = logic->AddAnimation(first, image_->getParent(), image_->getPosition());
            if (ENGINE_ASSERT(animation_node_, "the ailment's skeletal node cannot be made")) {
                // The node takes the picture's drawing order, as the two replace each other on
                // screen.
                animation_node_->setLocalZOrder(image_->getLocalZOrder());
            }
        }
    }
    // 3. Home.
    if (keep_position && image_) {
        home_position_ = image_->getPosition();
    }
    // 4. The machine.
    regist_monster_fsm();
    if (fsm_) {
        fsm_->set_active(true);
    }
}

void GameMonsterWidget::regist_monster_fsm() {
    // A second call must not add another machine to the scheduler or register the callbacks twice.
    if (fsm_) {
        return;
    }
    FsmScheduler* scheduler = FsmScheduler::SharedFsmScheduler();
    if (!ENGINE_ASSERT(scheduler, "no machine scheduler")) {
        return;
    }
    // The widget keeps its own reference beside the scheduler's, so the pointer stays valid until
    // dispose_monster_fsm lets it go.
    fsm_ = engine::RefPtr<Fsm>(scheduler->AddFsm());
    struct StateCallbacks {
        int id;
        StateActiveMethod enter;
        StateActiveMethod exit;
    };
    const StateCallbacks states[] = {
        {kStateReady, AsStateMethod(&GameMonsterWidget::monster_ready_on_enter),
         AsStateMethod(&GameMonsterWidget::monster_ready_on_exit)},
        {kStateIdle, AsStateMethod(&GameMonsterWidget::monster_idle_on_enter),
         AsStateMethod(&GameMonsterWidget::monster_idle_on_exit)},
        {kStateAction, AsStateMethod(&GameMonsterWidget::monster_action_on_enter),
         AsStateMethod(&GameMonsterWidget::monster_action_on_exit)},
        {kStateHit, AsStateMethod(&GameMonsterWidget::monster_hit_on_enter),
         AsStateMethod(&GameMonsterWidget::monster_hit_on_exit)},
        {kStateGone, AsStateMethod(&GameMonsterWidget::monster_gone_on_enter),
         AsStateMethod(&GameMonsterWidget::monster_gone_on_exit)},
    };
    // The states are added before any event is attached, since the helper below dereferences what
    // GetState returns.
    for (const StateCallbacks& entry : states) {
        NativeState* state = fsm_->AddNativeState(entry.id);
        state->state_info().AddOnEnterInfo(this, entry.enter);
        state->state_info().AddOnExitInfo(this, entry.exit);
    }
    auto on = [this](int state_id, int event_id, StateEventMethod method) {
        fsm_->GetState(state_id)->state_info().AddEventInfo(event_id, this, method);
    };
    const StateEventMethod appear = AsStateMethod(&GameMonsterWidget::monster_event_appear);
    const StateEventMethod to_idle = AsStateMethod(&GameMonsterWidget::turn_state_idle);
    const StateEventMethod to_hit = AsStateMethod(&GameMonsterWidget::turn_state_hit);
    // Only the moves listed here have a handler: ready to idle; idle to action or hit; action to
    // idle or hit; hit to idle or gone; gone to ready or idle. Appear is handled in all five
    // states. Idle has no entry for turning idle, and ItemHitOnStop does not send that event from
    // there.
    on(kStateReady, kMonsterEventAppear, appear);
    on(kStateReady, kMonsterEventTurnIdle, to_idle);
    on(kStateIdle, kMonsterEventTurnAction, AsStateMethod(&GameMonsterWidget::turn_state_action));
    on(kStateIdle, kMonsterEventTurnHit, to_hit);
    on(kStateIdle, kMonsterEventAppear, appear);
    // Action is the only state with an update callback, so circling advances nowhere else.
    fsm_->GetState(kStateAction)
        ->state_info()
        .AddUpdateInfo(this, AsStateMethod(&GameMonsterWidget::monster_action_on_tick));
    on(kStateAction, kMonsterEventTurnIdle, to_idle);
    on(kStateAction, kMonsterEventTurnHit, to_hit);
    on(kStateAction, kMonsterEventAppear, appear);
    on(kStateHit, kMonsterEventHitEnd, AsStateMethod(&GameMonsterWidget::monster_event_on_hit_end));
    on(kStateHit, kMonsterEventTurnIdle, to_idle);
    on(kStateHit, kMonsterEventTurnGone, AsStateMethod(&GameMonsterWidget::turn_state_gone));
    on(kStateHit, kMonsterEventAppear, appear);
    on(kStateGone, kMonsterEventTurnReady, AsStateMethod(&GameMonsterWidget::turn_state_ready));
    on(kStateGone, kMonsterEventTurnIdle, to_idle);
    on(kStateGone, kMonsterEventAppear, appear);
    fsm_->set_current_state_id(kStateReady);
}

// Puts the ailment back at its start: home position, full scale and opacity, picture in front of
// the hidden node. Scale and position matter because a suck-in hit shrinks its node to nothing at
// another place. The runtime record is not touched here; monster_event_appear resets that.
void GameMonsterWidget::Reset() {
    if (image_) {
        image_->stopAllActions();
        image_->setOpacity(255);
        image_->setPosition(home_position_);
        image_->setScale(1.0f);
        image_->setVisible(true);
    }
    if (animation_node_) {
        animation_node_->setPosition(home_position_);
        animation_node_->setScale(1.0f);
        animation_node_->setOpacity(255);
        animation_node_->setVisible(false);
    }
    // With this cleared, the next StartAni of the same kind plays from the beginning instead of
    // resuming a paused hit.
    is_ani_started_ = false;
    cure_traced_ = false;
    if (!fsm_) {
        return;
    }
    fsm_->set_active(true);
    fsm_->set_current_state_id(kStateReady);
    // A row that lists the appear event starts hidden and waits in ready until that event arrives;
    // other ailments go on to idle.
    if (HasFlag(kMonsterEventAppear)) {
        if (image_) {
            image_->setVisible(false);
        }
    } else {
        // Straight to idle at the next tick: the old state is left and idle entered without ready.
        fsm_->GoState(kStateIdMachine, kStateIdle);
    }
}

// --- Machine callbacks -----------------------------------------------------------------------------

void GameMonsterWidget::monster_ready_on_enter(BaseState*) {
    if (image_) {
        image_->stopAllActions();
        image_->setPosition(home_position_);
        image_->setVisible(true);
    }
    SetAniVisible(false);
    // This comes after the picture was shown above, so an ailment that has yet to appear ends up
    // hidden.
    if (HasFlag(kMonsterEventAppear) && image_) {
        image_->setVisible(false);
    }
    // A step of zero seconds places a circling ailment on its circle without advancing it;
    // otherwise it would sit at home until it starts to move.
    if (action_process_id() == 2) {
        monster_action_move_circle(0.0f);
    }
}

void GameMonsterWidget::monster_idle_on_enter(BaseState*) {
    const int process = action_process_id();
    if (process == 2) {
        monster_action_move_circle(0.0f);
    }
    // Idle is only a stop on the way for the two moving processes, 1 (straight) and 2 (circle).
    // With any other process the ailment rests here until an event moves it.
    if (process == 1 || process == 2) {
        fsm_->GoState(kStateIdMachine, kStateAction);
    }
}

void GameMonsterWidget::monster_action_on_enter(BaseState*) {
    // Each entry into action, also after a hit, starts the lap again from the start angle.
    circle_time_ = 0.0f;
    if (action_process_id() == 1) {
        monster_action_move_straight();
    }
    // Node and picture swap places only when the action slot holds an animation. Without one, what
    // is visible stays as it was and the motion alone runs.
    if (animation_node_ && ani_id(kMonsterAniAction) != 0) {
        if (PSLayoutLogic* logic = content_logic()) {
            logic->PlayAnimation(animation_node_, movement_of(kMonsterAniAction));
        }
        animation_node_->setVisible(true);
        if (image_) {
            image_->setVisible(false);
        }
    }
}

void GameMonsterWidget::monster_action_on_tick(float dt, BaseState*) {
    // A pause holds circle_time_ still as well, so the ailment goes on from the same point when
    // the pause ends.
    if (!is_move_pause_ && action_process_id() == 2) {
        monster_action_move_circle(dt);
    }
}

void GameMonsterWidget::monster_hit_on_enter(BaseState*) {
    if (image_) {
        image_->setVisible(false);
    }
    SetAniVisible(true);
    // The movement starts before the hit is counted, because the count may at once send the
    // ailment on to another state.
    StartAni(kMonsterAniHit);
    ItemHitAtStartTime();
}

void GameMonsterWidget::monster_gone_on_enter(BaseState*) {
    // Both nodes are stopped as well as hidden, so no repeating motion or movement runs on unseen.
    if (animation_node_) {
        animation_node_->stopAllActions();
        if (engine::SkeletonPlayer* player = animation_node_->getPlayer()) {
            player->stop();
        }
        animation_node_->setVisible(false);
    }
    if (image_) {
        image_->stopAllActions();
        image_->setVisible(false);
    }
    StaticMonster* row = monster_info_ ? monster_info_->static_monster() : nullptr;
    // Ailments can be chained: when this one goes, the one named by its row receives the appear
    // event and takes over.
    if (row && row->hit_process_parm_exist(kParmLinkedMonster)) {
        const int linked = row->linked_monster_type();
        auto* content = LogicOfLayout<PSGameContent>(kLayoutGameContent);
        GameMonsterWidget* other = ENGINE_ASSERT(content, "no game content logic")
                                       ? content->monster(static_cast<EGameMonsterType>(linked))
                                       : nullptr;
        if (ENGINE_ASSERT(other && other->fsm(), "the linked ailment does not exist")) {
            other->fsm()->HandleEvent(kMonsterEventAppear);
        }
    }
    // An ailment with this flag passes through gone and returns to idle, so it can be hit again.
    // The event is sent last, after the linked ailment has been called.
    if (HasFlag(kMonsterFlagNoTriggerCount)) {
        SendEvent(kMonsterEventTurnIdle);
    }
}

// The exits do nothing, yet regist_monster_fsm takes the address of each, so all five need a
// definition.
void GameMonsterWidget::monster_ready_on_exit(BaseState*) {}
void GameMonsterWidget::monster_idle_on_exit(BaseState*) {}
void GameMonsterWidget::monster_action_on_exit(BaseState*) {}
void GameMonsterWidget::monster_hit_on_exit(BaseState*) {}
void GameMonsterWidget::monster_gone_on_exit(BaseState*) {}

// Makes the ailment treatable again: record, cure trace and the menu's trigger are reset together.
// The state does not change here; an appear movement leads to idle through its monster_trigger_end
// frame event.
void GameMonsterWidget::monster_event_appear(int) {
    if (monster_info_) {
        monster_info_->Reset();
    }
    cure_traced_ = false;
    if (auto* menu = LogicOfLayout<PSGameMenu>(kLayoutGameMenu)) {
        menu->ResetItemTrigger(monster_type_);
    }
    // The slot is tested first, because movement_of asserts on an empty one.
    if (ani_id(kMonsterAniAppear) != 0) {
        if (image_) {
            image_->setVisible(false);
        }
        SetAniVisible(true);
        StartAni(kMonsterAniAppear);
    } else {
        if (image_) {
            image_->setVisible(true);
        }
        SetAniVisible(false);
    }
}

void GameMonsterWidget::turn_state_ready(int) {
    fsm_->GoState(kStateIdMachine, kStateReady);
}
void GameMonsterWidget::turn_state_idle(int) {
    fsm_->GoState(kStateIdMachine, kStateIdle);
}
void GameMonsterWidget::turn_state_action(int) {
    fsm_->GoState(kStateIdMachine, kStateAction);
}
void GameMonsterWidget::turn_state_hit(int) {
    fsm_->GoState(kStateIdMachine, kStateHit);
}
void GameMonsterWidget::turn_state_gone(int) {
    fsm_->GoState(kStateIdMachine, kStateGone);
}
// Registered for the hit state but without effect; the end of a hit is handled in
// ItemHitAtEndTime.
void GameMonsterWidget::monster_event_on_hit_end(int) {}

// --- Hits ------------------------------------------------------------------------------------------

bool GameMonsterWidget::AcceptsHit(EGameItemHitProcessId process) const {
    // A missing record counts as cured in IsMonsterDeath, so an ailment without one refuses every
    // hit.
    if (process == kHitProcessNone || IsMonsterDeath()) {
        return false;
    }
    const int state = state_id();
    // Ready, hit and gone normally refuse a hit, so one tool stroke cannot count twice while its
    // movement runs. The continuous flag lifts the state check but not the check for a cure.
    return state == kStateIdle || state == kStateAction || HasFlag(kMonsterFlagContinuousHit);
}

bool GameMonsterWidget::OnHit(EGameItemHitProcessId process, const std::vector<float>& parms) {
    if (!AcceptsHit(process)) {
        return false;
    }
    // The tool's own effect starts before the state event, and only for an accepted hit; a false
    // result means nothing was changed.
    HandleProcess(process, parms);
    SendEvent(kMonsterEventTurnHit);
    return true;
}

void GameMonsterWidget::HandleProcess(EGameItemHitProcessId process, const std::vector<float>& parms) {
    // Only the suck-in process has an effect here, and it needs two parameters, the x and y of the
    // target point.
    if (process != kHitProcessSuckIn || parms.size() < 2 || !image_ || !image_->getParent()) {
        return;
    }
    // The point is converted into the parent's space, since MoveTo works in the coordinates in
    // which the node is placed.
    const engine::Vec2 target = image_->getParent()->toLocal(engine::Vec2(parms[0], parms[1]));
    // Only one of the two is moved: the node if there is one, because the hit state hides the
    // picture. The cast gives both branches of the choice a common type.
    engine::Node* node = animation_node_ ? static_cast<engine::Node*>(animation_node_) : image_;
    auto* action = engine::Spawn::create(
        {engine::MoveTo::create(kSuckInSeconds, target), engine::ScaleTo::create(kSuckInSeconds, 0.0f)});
    action->setTag(kSuckInActionTag);
    node->runAction(action);
}

void GameMonsterWidget::ItemHitOnStop() {
    // Letting go of the tool matters only to continuous hits; other hits run on to their own frame
    // events.
    if (!HasFlag(kMonsterFlagContinuousHit)) {
        return;
    }
    // A cured ailment that has gone has no hit left to stop. Sent back to idle when the tool that cured it
    // is let go, it would count as on screen again and its page could never be celebrated.
    if (IsMonsterDeath() && state_id() == kStateGone) {
        return;
    }
    StaticMonster* row = monster_info_ ? monster_info_->static_monster() : nullptr;
    if (row && row->hit_process_parm_exist(kParmLinkedMonster)) {
        const int linked = row->linked_monster_type();
        auto* content = LogicOfLayout<PSGameContent>(kLayoutGameContent);
        GameMonsterWidget* other = ENGINE_ASSERT(content, "no game content logic")
                                       ? content->monster(static_cast<EGameMonsterType>(linked))
                                       : nullptr;
        // A chain that links back to itself, at once or through others, would never end: each ailment
        // of it is stopped once.
        if (other && !other->stopping_hit_) {
            stopping_hit_ = true;
            other->ItemHitOnStop();
            stopping_hit_ = false;
        }
    }
    // A started movement is paused, not stopped, so that the next touch can resume it at the same
    // frame.
    if (is_ani_started_) {
        OnPauseAni();
    } else {
        OnStopAni();
    }
    // With this flag the start and end paths skip OnHitEachEnd, so the menu's trigger is dealt
    // with here, when the tool is let go.
    if (HasFlag(kMonsterFlagNoTriggerCount)) {
        OnHitEachEnd();
    }
    TurnItemHitComplete();
    if (state_id() != kStateIdle) {
        SendEvent(kMonsterEventTurnIdle);
    }
}

// Handles rows whose timing value is 0, which count the hit on entering the hit state. A value of
// 1 is counted in ItemHitAtEndTime instead, so a hit is never counted by both.
void GameMonsterWidget::ItemHitAtStartTime() {
    StaticMonster* row = monster_info_ ? monster_info_->static_monster() : nullptr;
    if (!row || row->hit_process_parm(kParmHitTiming) != 0.0f) {
        return;
    }
    // Ailments with this flag do not count hits: a single hit is traced as a cure and sends them
    // to gone.
    if (HasFlag(kMonsterFlagNoTriggerCount)) {
        TraceCure();
        TurnItemHitComplete();
        SendEvent(kMonsterEventTurnGone);
        return;
    }
    // The order matters: OnHitEachEnd asks whether the ailment is cured, which is known only after
    // the count.
    CountHit();
    OnHitEachEnd();
    TurnItemHitComplete();
    // Without a skeletal node no frame event will ever end this hit: the ailment would stay in hit with
    // its picture hidden, cured but never gone. It leaves the hit state at once instead, and a cure ends
    // here as it would at the hit animation's end.
    if (!animation_node_) {
        // The answer is stored before the event is sent, as entering gone can set off other
        // changes, such as a linked ailment appearing.
        const bool cured = IsMonsterDeath();
        SendEvent(cured ? kMonsterEventTurnGone : kMonsterEventTurnIdle);
        if (cured) {
            FinishCure();
        }
    }
}

void GameMonsterWidget::ItemHitAtEndTime() {
    if (HasFlag(kMonsterFlagNoTriggerCount)) {
        TraceCure();
        TurnItemHitComplete();
        SendEvent(kMonsterEventTurnGone);
        return;
    }
    StaticMonster* row = monster_info_ ? monster_info_->static_monster() : nullptr;
    // For a row with timing 0 the count was already made on entry, so only the state change below
    // remains.
    if (row && row->hit_process_parm(kParmHitTiming) == 1.0f) {
        CountHit();
        OnHitEachEnd();
        TurnItemHitComplete();
    }
    // The record chooses the way out. If a cure takes three hits, the first two end in idle and
    // the third in gone.
    SendEvent(IsMonsterDeath() ? kMonsterEventTurnGone : kMonsterEventTurnIdle);
}

// Needs a runtime record; both callers have found its row before they call. The state before and
// after is compared so that only the hit that completes the cure is traced.
void GameMonsterWidget::CountHit() {
    const bool was_done = IsMonsterDeath();
    monster_info_->TriggerOnce();
    if (!was_done && IsMonsterDeath()) {
        TraceCure();
    }
}

void GameMonsterWidget::TraceCure() {
    // Several paths can report the same cure; the flag lets one through until Reset or a new
    // appearance clears it.
    if (!cure_traced_) {
        cure_traced_ = true;
        PSTrace::Cured(monster_type_);
    }
}

// Drops the ailment from the menu's triggers once it is cured and does nothing before that, so it
// may be called after any hit. ResetItemTrigger in monster_event_appear is the counterpart.
void GameMonsterWidget::OnHitEachEnd() {
    if (!IsMonsterDeath()) {
        return;
    }
    if (auto* menu = LogicOfLayout<PSGameMenu>(kLayoutGameMenu)) {
        menu->RemoveItemTrigger(monster_type_);
    }
}

void GameMonsterWidget::TurnItemHitComplete() {
    auto* menu = LogicOfLayout<PSGameMenu>(kLayoutGameMenu);
    if (menu && menu->current_item()) {
        // The tool's target is set before the item machine hears of the hit, so a handler of that
        // event finds this ailment as the target.
        menu->current_item()->set_target_monster(monster_type_);
    }
    if (Fsm* items = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm()) {
        items->HandleEvent(kItemEventHitTargetComplete);
    }
}

// --- Animations ------------------------------------------------------------------------------------

void GameMonsterWidget::StartAni(EMonsterAniType kind) {
    if (HasFlag(kMonsterFlagContinuousHit)) {
        if (current_ani_ != -1 && current_ani_ != kind) {
            OnChangeReverseAni(kind, kReverseChunk);
        } else if (is_ani_started_) {
            OnResumeAni(kind);
        } else {
            OnPlayAni(kind);
        }
        return;
    }
    if (kind != current_ani_ || !is_ani_started_) {
        OnPlayAni(kind);
        return;
    }
    // A paused hit is resumed where it stopped. Between two hits a moving ailment plays its action
    // movement, which leaves nothing paused to resume: the hit movement is then played again from just
    // after the frame it stopped at, or its later frame events (the cure's end among them) would never
    // come and a cured ailment would stay on the tongue for ever.
    PSLayoutLogic* logic = content_logic();
    if (animation_node_ && logic && !logic->IsAnimationPause(animation_node_)) {
        OnPlayAni(kind);
        // A hit paused at frame 14 goes on at 15. Starting at 14 itself could raise again the
        // event that paused it.
        animation_node_->getPlayer()->playFromFrame(paused_frame_ + 1);
        return;
    }
    OnResumeAni(kind);
}

void GameMonsterWidget::OnPlayAni(EMonsterAniType kind) {
    if (!animation_node_) {
        return;
    }
    PSLayoutLogic* logic = content_logic();
    const std::string movement = movement_of(kind);
    if (!logic || movement.empty()) {
        return;
    }
    // The kind is recorded only once a movement is certain to play, so an empty slot leaves the
    // earlier state intact.
    current_ani_ = kind;
    logic->PlayAnimation(animation_node_, movement);
    AttachFrameListener();
    is_ani_started_ = true;
}

void GameMonsterWidget::OnResumeAni(EMonsterAniType kind) {
    if (!animation_node_) {
        return;
    }
    PSLayoutLogic* logic = content_logic();
    if (!logic || !logic->IsAnimationPause(animation_node_)) {
        return;
    }
    current_ani_ = kind;
    logic->ResumeAnimation(animation_node_);
    // Pausing removed the listener; without this the resumed movement would run through its hit
    // events unheard.
    AttachFrameListener();
}

// Switches to another movement at the mirrored place, so that it seems to run back from where the
// old one stood. The node, logic and movement are checked before anything changes.
void GameMonsterWidget::OnChangeReverseAni(EMonsterAniType kind, int chunk) {
    if (!animation_node_) {
        return;
    }
    PSLayoutLogic* logic = content_logic();
    const std::string movement = movement_of(kind);
    if (!logic || movement.empty()) {
        return;
    }
    current_ani_ = kind;
    engine::SkeletonPlayer* player = animation_node_->getPlayer();
    const int frame = player->getCurrentFrameIndex() < 0 ? 0 : player->getCurrentFrameIndex();
    const int duration = player->getMovementFrameCount(movement);
    logic->PlayAnimation(animation_node_, movement);
    const int step = chunk > 0 ? chunk : 1;
    // The frame is rounded down to a multiple of step and counted from the end. With 30 frames,
    // frame 12 and step 10 this is 30 - 1 - 12 + 2 = 19, the same as 29 - 10; frames 10 to 19 all
    // give 19.
    int mirrored = duration - 1 - frame + (frame % step);
    // A frame index past the movement's ends (the old movement was longer) is held at the nearer end.
    mirrored = mirrored < 0 ? 0 : mirrored;
    player->playFromFrame(mirrored);
    AttachFrameListener();
    is_ani_started_ = true;
}

void GameMonsterWidget::OnPauseAni() {
    if (!animation_node_) {
        return;
    }
    if (PSLayoutLogic* logic = content_logic()) {
        logic->PauseAnimation(animation_node_);
    }
    // The player can report a negative index, which is held at 0 so that paused_frame_ + 1 stays a
    // valid start. is_ani_started_ stays true, which is what marks the movement as resumable.
    paused_frame_ = std::max(0, animation_node_->getPlayer()->getCurrentFrameIndex());
    DetachFrameListener();
}

void GameMonsterWidget::OnStopAni() {
    if (!animation_node_) {
        return;
    }
    if (PSLayoutLogic* logic = content_logic()) {
        logic->StopAnimation(animation_node_);
    }
    DetachFrameListener();
    // Unlike a pause, a stop clears the mark, so the next start plays from the first frame.
    is_ani_started_ = false;
}

// Makes the same choice as ItemHitOnStop but sends no event, so state and menu stay as they are.
void GameMonsterWidget::EndAni() {
    if (is_ani_started_) {
        OnPauseAni();
    } else {
        OnStopAni();
    }
}

void GameMonsterWidget::SetAniVisible(bool visible) {
    if (animation_node_) {
        animation_node_->setVisible(visible);
    }
}

void GameMonsterWidget::AttachFrameListener() {
    // Callers have checked the node. The callback is set anew at each play or resume and removed
    // by OnPauseAni and OnStopAni.
    animation_node_->getPlayer()->setFrameEventCallback(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            AnimationFrameEventListener(bone, event, origin, current);
        });
}

void GameMonsterWidget::DetachFrameListener() {
    animation_node_->getPlayer()->setFrameEventCallback(nullptr);
}

void GameMonsterWidget::AnimationFrameEventListener(engine::Bone*, const std::string& event, int, int) {
    // The animation data drives the hits. monster_hit_each closes one hit and pauses for the next,
    // monster_hit_end closes the last one and announces the cure, and monster_trigger_end brings
    // an appearing ailment to idle.
    if (event == "monster_hit_each") {
        ItemHitAtEndTime();
        OnPauseAni();
    } else if (event == "monster_hit_end") {
        ItemHitAtEndTime();
        OnStopAni();
        // The announcement follows this marker alone, without asking the record, so the marker
        // belongs on the frame that ends the whole cure.
        FinishCure();
    } else if (event == "monster_trigger_end") {
        SendEvent(kMonsterEventTurnIdle);
    }
}

void GameMonsterWidget::FinishCure() {
    PlayCureEffect();
    PSSoundManage::sharedInstance()->playSound(kSoundItemComplete, false, false);
    // Sixteen characters hold any 32-bit id with sign and terminator: -2147483648 needs twelve.
    char text[16];
    std::snprintf(text, sizeof text, "%d", monster_info_->static_monster()->class_id());
    engine::NotificationCenter::getInstance()->postNotification("MonsterComplete",
                                                                PSStringObject::Create(text));
    Fsm* items = PSRuntimeInfo::SharedRuntimeInfo()->item_fsm();
    if (ENGINE_ASSERT(items, "no item machine")) {
        items->HandleEvent(kItemEventMenuItemUseComplete);
    }
}

void GameMonsterWidget::PlayCureEffect() {
    PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(kLayoutGameMenu);
    auto* menu = layout ? layout->logic() : nullptr;
    // The menu is tested first, so a missing layout is never dereferenced for its ui.
    if (!ENGINE_ASSERT(menu && layout->ui(), "no game menu layout for the cure effect") || !image_) {
        return;
    }
    engine::Panel* root = layout->ui();
    const engine::Vec2 world = image_->toWorld(image_->getAnchorPointInPoints());
    // One effect node, found by its tag, is reused for later cures. A child with that tag but of
    // another type counts as not found.
    auto* effect = dynamic_cast<engine::Skeleton*>(root->getChildByTag(kCureEffectTag));
    if (!effect) {
        effect = menu->AddAnimation(kCureEffectAniId, root, world);
        if (!ENGINE_ASSERT(effect, "the cure effect cannot be made")) {
            return;
        }
    }
    effect->setTag(kCureEffectTag);
    effect->setLocalZOrder(kCureEffectZOrder);
    // Run for new and reused nodes alike: the ailment's world point is converted into the menu
    // root's space, since the effect hangs there and not beside the ailment.
    effect->setPosition(root->toLocal(world));
    menu->PlayAnimation(effect, kCureEffectAniId);
}

// --- Motions ---------------------------------------------------------------------------------------

void GameMonsterWidget::monster_action_move_circle(float dt) {
    if (!ENGINE_ASSERT(image_, "a circling ailment without its picture")) {
        return;
    }
    // Parameters 1 and 2 are the centre, 3 the radius, 4 the start angle in degrees and 5 the
    // seconds for one lap.
    const float period = action_parm(5);
    // A finished lap restarts from the start angle on the next call. The test also keeps a period
    // of 0, which a missing parameter gives, from reaching the division below.
    if (circle_time_ >= period) {
        circle_time_ = 0.0f;
        return;
    }
    const float start = action_parm(4);
    const float sign = start >= 0.0f ? 1.0f : -1.0f;
    // The sign of the start angle sets the direction. With a period of 4, after 1 second a start
    // of 90 gives 90 - 90 = 0, and a start of -90 gives -90 + 90 = 0, reached from the other side.
    const float theta = start + (circle_time_ / period) * -360.0f * sign;
    const float radius = action_parm(3);
    const engine::Vec2 position(action_parm(1) + radius * std::cos(theta * kDegreesToRadians),
                                action_parm(2) + radius * std::sin(theta * kDegreesToRadians));
    image_->setPosition(position);
    image_->setRotation(start >= 0.0f ? 180.0f - theta : -theta);
    if (animation_node_) {
        animation_node_->setPosition(position);
        animation_node_->setRotation(image_->getRotation());
    }
    // Time is added after placing, so the first call shows the exact start angle and a call with 0
    // changes no time.
    circle_time_ += dt;
}

// Shuttles between two points for ever, scaling on the way and turning for one second at each end.
// One round takes two legs and two turns: with a leg of 3 seconds, 8 seconds.
void GameMonsterWidget::monster_action_move_straight() {
    if (!ENGINE_ASSERT(image_, "a moving ailment without its picture")) {
        return;
    }
    const engine::Vec2 a(action_parm(1), action_parm(2));
    const engine::Vec2 b(action_parm(3), action_parm(4));
    const float r0 = action_parm(9);
    // The turn is relative and made twice a round. From 0 with an end angle of 180 it gives 180 at
    // the far point and 360 back at the first, which faces the start direction again.
    const float turn = action_parm(10) - r0;
    const float leg = action_parm(11);
    // Builds a separate action for each node, so picture and skeletal node run in step without
    // sharing one.
    auto make = [&]() {
        return engine::RepeatForever::create(engine::Sequence::create({
            engine::Spawn::create({engine::MoveTo::create(leg, b),
                                   engine::ScaleTo::create(leg, action_parm(7), action_parm(8))}),
            engine::RotateBy::create(1.0f, turn),
            engine::Spawn::create({engine::MoveTo::create(leg, a),
                                   engine::ScaleTo::create(leg, action_parm(5), action_parm(6))}),
            engine::RotateBy::create(1.0f, turn),
        }));
    };
    // Old actions go first, or a second entry into action would leave two motions pulling at the
    // same node. The first leg starts from wherever the ailment stands, later ones from a or b.
    image_->stopAllActions();
    image_->setRotation(r0);
    image_->runAction(make());
    if (animation_node_) {
        animation_node_->stopAllActions();
        animation_node_->setRotation(r0);
        animation_node_->runAction(make());
    }
}

// --- Queries ---------------------------------------------------------------------------------------

bool GameMonsterWidget::IsMonsterActive() const {
    const int state = state_id();
    // Ready does not count as active, even if the picture is already visible, and neither does a
    // missing machine, which reads as -1.
    return state == kStateIdle || state == kStateAction || state == kStateHit;
}

bool GameMonsterWidget::IsMonsterDeath() const {
    return !monster_info_ || monster_info_->IsTriggerDone();
}

int GameMonsterWidget::state_id() const {
    return fsm_ ? fsm_->current_state_id() : -1;
}

void GameMonsterWidget::reset_monster_fsm() {
    if (fsm_) {
        // Changes the state alone; positions, visibility and the animation marks are left to
        // Reset.
        fsm_->set_current_state_id(kStateReady);
    }
}

void GameMonsterWidget::dispose_monster_fsm() {
    if (!fsm_) {
        return;
    }
    // The local reference keeps the machine alive to the end of this method, while the empty
    // member already makes state_id give -1 and SendEvent do nothing.
    engine::RefPtr<Fsm> fsm = fsm_;
    fsm_.reset();
    // Relies on the state ids being consecutive, with ready the lowest and gone the highest; a
    // state outside that range would keep its callbacks to this widget.
    for (int id = kStateReady; id <= kStateGone; ++id) {
        if (NativeState* state = fsm->GetState(id)) {
            state->Clear();
            state->state_info().ClearEventInfos();
        }
    }
    FsmScheduler* scheduler = FsmScheduler::SharedFsmScheduler();
    if (scheduler->ExistFsm(fsm.get())) {
        scheduler->RemoveFsm(fsm.get());
    }
}

bool GameMonsterWidget::HasFlag(EGameMonsterFsmEventId flag) const {
    return monster_info_ && monster_info_->static_monster() &&
           monster_info_->static_monster()->ExistEventId(flag);
}

int GameMonsterWidget::action_process_id() const {
    return monster_info_ && monster_info_->static_monster()
               ? monster_info_->static_monster()->action_process_id()
               : 0;
}

float GameMonsterWidget::action_parm(std::size_t index) const {
    if (!monster_info_ || !monster_info_->static_monster()) {
        return 0.0f;
    }
    const std::vector<float>& parms = monster_info_->static_monster()->action_process_parms();
    // A short parameter list reads as zeros, so the motions must cope with 0 in any place.
    return index < parms.size() ? parms[index] : 0.0f;
}

int GameMonsterWidget::ani_id(EMonsterAniType kind) const {
    if (!monster_info_ || !monster_info_->static_monster()) {
        return 0;
    }
    const auto& ids = monster_info_->static_monster()->ani_ids();
    // 0 stands for no animation, whether the slot is empty, out of range or without a row.
    return kind >= 0 && static_cast<std::size_t>(kind) < ids.size() ? ids[static_cast<std::size_t>(kind)] : 0;
}

std::string GameMonsterWidget::movement_of(EMonsterAniType kind) const {
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(ani_id(kind));
    if (!ENGINE_ASSERT(row, "the ailment's animation slot has no animation row")) {
        // The empty name tells OnPlayAni and OnChangeReverseAni to leave the node as it is.
        return {};
    }
    return row->ani_name();
}

PSLayoutLogic* GameMonsterWidget::content_logic() const {
    auto* content = LogicOfLayout<PSLayoutLogic>(kLayoutGameContent);
    ENGINE_ASSERT(content, "no game content logic");
    return content;
}

void GameMonsterWidget::SendEvent(int event_id) {
    // Events sent before the machine is made or after it is disposed are dropped.
    if (fsm_) {
        fsm_->HandleEvent(event_id);
    }
}

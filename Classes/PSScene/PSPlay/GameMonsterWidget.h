// GameMonsterWidget: one ailment of the game content. It binds the ailment's picture, its runtime record
// and an optional skeletal node that stands in for the picture while the ailment is animated, and runs a
// five-state machine of its own (ready, idle, action, hit, gone). Tools start and stop hits on it; it
// moves on a line or a circle, counts hits at their start or at a frame event of its hit animation, plays
// the cure effect and tells the tool side and the item machine when a hit or the whole ailment is done,
// and may reveal a linked ailment when it goes.
// Uses: PSLayoutLogic (skeletal helpers), PSGameContent (other ailments), PSGameMenu (tools' targets and
// the current tool), PSUserInfo (runtime records), PSAniTbl, PSRuntimeInfo (item machine), FsmScheduler,
// PSSoundManage, engine/actions, engine/skeleton, engine/events (notifications).
#pragma once

#include "PSData/PSGameIds.h"

#include "StateMachine/Fsm.h"

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Bone;
class ImageWidget;
class Node;
class Skeleton;
enum class MovementEventType : int;
} // namespace engine

class BaseState;
class PSLayoutLogic;
class PSMonsterInfo;

// Slots of a monster row's "AniID" list.
enum EMonsterAniType : int {
    kMonsterAniAppear = 0, // the ailment shows up
    kMonsterAniIdle = 1,   // at rest (never started by the widget)
    kMonsterAniAction = 2, // while it moves
    kMonsterAniHit = 3,    // while a tool works on it
};

// Hit processes of an item row's "HitProcessID".
enum EGameItemHitProcessId : int {
    kHitProcessNone = -1,  // the tool does not hit
    kHitProcessSuckIn = 7, // the ailment is sucked into the tool's working edge
};

class GameMonsterWidget : public engine::Ref {
public:
    // The machine's states.
    static constexpr int kStateReady = 0;
    static constexpr int kStateIdle = 1;
    static constexpr int kStateAction = 2;
    static constexpr int kStateHit = 3;
    static constexpr int kStateGone = 4;
    // Tag of the suck-in action, and of the cure effect in the game menu's root.
    static constexpr int kSuckInActionTag = 10000;
    static constexpr int kCureEffectTag = 20000;
    static constexpr int kCureEffectAniId = 300;
    // Above the tools and the tray of the game menu.
    static constexpr int kCureEffectZOrder = 100;

    GameMonsterWidget() = default;
    ~GameMonsterWidget() override;

    void Init(PSLayoutLogic* logic, EGameMonsterType type, engine::ImageWidget* image, bool keep_position);
    void Reset();

    // Whether OnHit would take a hit of this process now (not cured, and in idle or action unless it is a
    // held-hit ailment).
    bool AcceptsHit(EGameItemHitProcessId process) const;
    bool OnHit(EGameItemHitProcessId process, const std::vector<float>& parms);
    void HandleProcess(EGameItemHitProcessId process, const std::vector<float>& parms);
    void ItemHitOnStop();
    void ItemHitAtStartTime();
    void ItemHitAtEndTime();
    void OnHitEachEnd();
    void TurnItemHitComplete();

    void StartAni(EMonsterAniType kind);
    void OnPlayAni(EMonsterAniType kind);
    void OnResumeAni(EMonsterAniType kind);
    void OnChangeReverseAni(EMonsterAniType kind, int chunk);
    void OnPauseAni();
    void OnStopAni();
    void EndAni();
    void SetAniVisible(bool visible);

    bool IsMonsterActive() const;
    bool IsMonsterDeath() const;
    void set_is_move_pause(bool pause) { is_move_pause_ = pause; }
    void reset_monster_fsm();
    void dispose_monster_fsm();

    void monster_action_move_circle(float dt);
    void monster_action_move_straight();

    void AnimationFrameEventListener(engine::Bone* bone, const std::string& event, int origin_frame,
                                     int current_frame);

    // --- Accessors ------------------------------------------------------------------------------
    EGameMonsterType monster_type() const { return monster_type_; }
    engine::ImageWidget* image() const { return image_; }
    engine::Skeleton* animation_node() const { return animation_node_; }
    PSMonsterInfo* monster_info() const { return monster_info_; }
    Fsm* fsm() const { return fsm_.get(); }
    const engine::Vec2& home_position() const { return home_position_; }
    bool is_ani_started() const { return is_ani_started_; }
    int current_ani() const { return current_ani_; }
    // The machine's current state id, -1 without a machine.
    int state_id() const;

private:
    void regist_monster_fsm();
    // Uses up one counted hit; traces the cure when it was the last.
    void CountHit();

    // Machine callbacks.
    void monster_ready_on_enter(BaseState* state);
    void monster_ready_on_exit(BaseState* state);
    void monster_idle_on_enter(BaseState* state);
    void monster_idle_on_exit(BaseState* state);
    void monster_action_on_enter(BaseState* state);
    void monster_action_on_tick(float dt, BaseState* state);
    void monster_action_on_exit(BaseState* state);
    void monster_hit_on_enter(BaseState* state);
    void monster_hit_on_exit(BaseState* state);
    void monster_gone_on_enter(BaseState* state);
    void monster_gone_on_exit(BaseState* state);
    void monster_event_appear(int event_id);
    void turn_state_ready(int event_id);
    void turn_state_idle(int event_id);
    void turn_state_action(int event_id);
    void turn_state_hit(int event_id);
    void turn_state_gone(int event_id);
    void monster_event_on_hit_end(int event_id);

    bool HasFlag(EGameMonsterFsmEventId flag) const;
    int action_process_id() const;
    float action_parm(std::size_t index) const;
    // The animation-table id of a kind, 0 for none.
    int ani_id(EMonsterAniType kind) const;
    // The movement name of a kind's row; "" (after the assertion) when the row is missing.
    std::string movement_of(EMonsterAniType kind) const;
    // The game content logic, asserted.
    PSLayoutLogic* content_logic() const;
    void AttachFrameListener();
    void DetachFrameListener();
    // The cure's end: the sparkle, the cure sound, "MonsterComplete" and the item machine's use-complete.
    void FinishCure();
    void PlayCureEffect();
    // "cured <type>" once per cure, however the ailment goes.
    void TraceCure();
    void SendEvent(int event_id);

    engine::Vec2 home_position_;
    EGameMonsterType monster_type_ = static_cast<EGameMonsterType>(-1);
    engine::ImageWidget* image_ = nullptr;
    PSMonsterInfo* monster_info_ = nullptr;
    engine::Skeleton* animation_node_ = nullptr;
    // Held as well as listed by the scheduler, so that the widget can drop its callbacks from the machine
    // however the two are torn down: the machine's states hold references on this widget, which lives
    // inside its owner and is not freed by its count.
    engine::RefPtr<Fsm> fsm_;
    float circle_time_ = 0.0f;
    bool is_move_pause_ = false;
    bool is_ani_started_ = false;
    int current_ani_ = -1;
    // The frame of the current movement at its last pause.
    int paused_frame_ = 0;
    // This cure has been traced; cleared when the ailment is reset or appears anew.
    bool cure_traced_ = false;
    // ItemHitOnStop is passing the stop on along the linked ailments.
    bool stopping_hit_ = false;
};

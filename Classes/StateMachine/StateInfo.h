// StateInfo: the five callback lists of one state (enter, exit, update, condition, event), in
// registration order, and their dispatch. The lists own one reference on every target and on every
// condition owner.
// Uses: StateCallback, engine/base.
#pragma once

#include "StateMachine/StateCallback.h"

#include <vector>

class StateInfo {
public:
    StateInfo();
    ~StateInfo();
    StateInfo(const StateInfo&) = delete;
    StateInfo& operator=(const StateInfo&) = delete;

    // Registration. Records with a null target or method (a null owner or a to-state of -1 for conditions,
    // an event id of -1 for events) are dropped; duplicates are kept and called twice.
    void AddOnEnterInfo(const StateActiveCallback& info);
    void AddOnEnterInfo(engine::Ref* target, StateActiveMethod method);
    void AddOnExitInfo(const StateActiveCallback& info);
    void AddOnExitInfo(engine::Ref* target, StateActiveMethod method);
    void AddUpdateInfo(const StateUpdateCallback& info);
    void AddUpdateInfo(engine::Ref* target, StateUpdateMethod method);
    void AddConditionInfo(const StateConditionCallback& info);
    void AddConditionInfo(engine::Ref* target, StateConditionMethod method, NestedState* owner,
                          int to_state_id);
    void AddEventInfo(const StateEventCallback& info);
    void AddEventInfo(int event_id, engine::Ref* target, StateEventMethod method);

    // Removal releases the references of the removed records.
    void ClearOnEnterInfos();
    void ClearOnExitInfos();
    void ClearOnUpdateInfos();
    void ClearConditoinInfo();
    void ClearEventInfos();
    void ClearEventInfo(int event_id);

    // Dispatch. A pass calls the records present when it began, in list order; records added during the
    // pass wait for the next one, and a pass stops at the new end of a list that shrank under it.
    void OnEnterCallback(BaseState* state);
    void OnExitCallback(BaseState* state);
    void OnUpdateCallback(float dt, BaseState* state);
    // Evaluates every condition; each one that holds sets its owner's current id, so the last one wins.
    void OnConditionCallback(float dt, BaseState* state);
    void OnEventCallback(int event_id);

    const std::vector<StateActiveCallback>& on_enter_infos() const { return on_enter_infos_; }
    const std::vector<StateActiveCallback>& on_exit_infos() const { return on_exit_infos_; }
    const std::vector<StateUpdateCallback>& on_update_infos() const { return on_update_infos_; }
    const std::vector<StateConditionCallback>& turn_infos() const { return turn_infos_; }
    const std::vector<StateEventCallback>& on_event_infos() const { return on_event_infos_; }

private:
    std::vector<StateActiveCallback> on_enter_infos_;
    std::vector<StateActiveCallback> on_exit_infos_;
    std::vector<StateUpdateCallback> on_update_infos_;
    std::vector<StateConditionCallback> turn_infos_;
    std::vector<StateEventCallback> on_event_infos_;
};

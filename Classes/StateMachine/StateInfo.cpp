/*
 * Keeps a state's callbacks in five lists and runs each list in the order its records were added.
 * Adding a record retains its target, and for a condition its owner too; clearing the list or
 * destroying this object gives those references back. Incomplete records are silently ignored when
 * added. All callbacks run through one dispatch loop, which allows a callback to add records or
 * clear the list it is called from.
 */
#include "StateMachine/StateInfo.h"

#include "StateMachine/NestedState.h"

#include "base/RefPtr.h"

#include <algorithm>

namespace {

template <typename Record>
void releaseTargets(std::vector<Record>& list) {
    // Emptied before the references go, so that a target destroyed by its release sees a consistent list.
    std::vector<Record> removed;
    removed.swap(list);
    // One release per record matches the one retain made when it was added, so a target registered
    // twice is released twice.
    for (const Record& record : removed) {
        record.target->release();
    }
}

// Calls `call(record)` for the records present when the pass begins. Each record is copied at its turn
// (the list may grow and move while a callback runs) and its target is held for the call, so that a
// callback that clears the list cannot destroy the object it runs on.
template <typename Record, typename Call>
void dispatch(const std::vector<Record>& list, Call call) {
    // The count is fixed up front: with two records, a third one added by the first callback waits
    // for the next pass. The second test in the loop ends the pass early when a callback has
    // emptied the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        const Record record = list[i];
        if (!record.target || !record.method) {
            continue;
        }
        engine::RefPtr<engine::Ref> hold(record.target);
        call(record);
    }
}

} // namespace

StateInfo::StateInfo() = default;

// The records hold plain pointers, so destroying the vectors alone would leave every target and
// owner retained.
StateInfo::~StateInfo() {
    ClearOnEnterInfos();
    ClearOnExitInfos();
    ClearOnUpdateInfos();
    ClearConditoinInfo();
    ClearEventInfos();
}

// Duplicates are not filtered: the same target and method added twice are called twice on each
// enter.
void StateInfo::AddOnEnterInfo(const StateActiveCallback& info) {
    if (!info.target || !info.method) {
        return;
    }
    info.target->retain();
    on_enter_infos_.push_back(info);
}

void StateInfo::AddOnEnterInfo(engine::Ref* target, StateActiveMethod method) {
    AddOnEnterInfo(StateActiveCallback{target, method});
}

void StateInfo::AddOnExitInfo(const StateActiveCallback& info) {
    if (!info.target || !info.method) {
        return;
    }
    info.target->retain();
    on_exit_infos_.push_back(info);
}

void StateInfo::AddOnExitInfo(engine::Ref* target, StateActiveMethod method) {
    AddOnExitInfo(StateActiveCallback{target, method});
}

void StateInfo::AddUpdateInfo(const StateUpdateCallback& info) {
    if (!info.target || !info.method) {
        return;
    }
    info.target->retain();
    on_update_infos_.push_back(info);
}

void StateInfo::AddUpdateInfo(engine::Ref* target, StateUpdateMethod method) {
    AddUpdateInfo(StateUpdateCallback{target, method});
}

// A target id of -1 is refused, so a condition can never ask its owner to have no current state.
// Whether the owner has a child with the given id is not checked.
void StateInfo::AddConditionInfo(const StateConditionCallback& info) {
    if (!info.target || !info.method || !info.owner || info.to_state_id == kStateIdNone) {
        return;
    }
    info.target->retain();
    // The owner is written to when the condition holds, so it must live as long as the record
    // does.
    info.owner->retain();
    turn_infos_.push_back(info);
}

void StateInfo::AddConditionInfo(engine::Ref* target, StateConditionMethod method, NestedState* owner,
                                 int to_state_id) {
    AddConditionInfo(StateConditionCallback{target, method, owner, to_state_id});
}

void StateInfo::AddEventInfo(const StateEventCallback& info) {
    if (info.event_id == kStateIdNone || !info.target || !info.method) {
        return;
    }
    info.target->retain();
    on_event_infos_.push_back(info);
}

void StateInfo::AddEventInfo(int event_id, engine::Ref* target, StateEventMethod method) {
    AddEventInfo(StateEventCallback{event_id, target, method});
}

void StateInfo::ClearOnEnterInfos() {
    releaseTargets(on_enter_infos_);
}

void StateInfo::ClearOnExitInfos() {
    releaseTargets(on_exit_infos_);
}

void StateInfo::ClearOnUpdateInfos() {
    releaseTargets(on_update_infos_);
}

// The shared helper releases targets only; these records also hold a reference on their owner, so
// they need their own loop.
void StateInfo::ClearConditoinInfo() {
    std::vector<StateConditionCallback> removed;
    removed.swap(turn_infos_);
    for (const StateConditionCallback& record : removed) {
        record.target->release();
        record.owner->release();
    }
}

void StateInfo::ClearEventInfos() {
    releaseTargets(on_event_infos_);
}

void StateInfo::ClearEventInfo(int event_id) {
    // The handlers that stay keep their order: for event ids 3, 5, 3, 7, removing 3 leaves 5, 7.
    auto firstRemoved =
        std::stable_partition(on_event_infos_.begin(), on_event_infos_.end(),
                              [event_id](const auto& record) { return record.event_id != event_id; });
    // Copied out and erased before any release, because a release may destroy a target whose
    // destructor uses this list.
    std::vector<StateEventCallback> removed(firstRemoved, on_event_infos_.end());
    on_event_infos_.erase(firstRemoved, on_event_infos_.end());
    for (const StateEventCallback& record : removed) {
        record.target->release();
    }
}

void StateInfo::OnEnterCallback(BaseState* state) {
    dispatch(on_enter_infos_, [state](const StateActiveCallback& r) { (r.target->*r.method)(state); });
}

void StateInfo::OnExitCallback(BaseState* state) {
    dispatch(on_exit_infos_, [state](const StateActiveCallback& r) { (r.target->*r.method)(state); });
}

void StateInfo::OnUpdateCallback(float dt, BaseState* state) {
    dispatch(on_update_infos_,
             [dt, state](const StateUpdateCallback& r) { (r.target->*r.method)(dt, state); });
}

void StateInfo::OnConditionCallback(float dt, BaseState* state) {
    // A condition that holds does not end the pass. If two hold in one tick, leading to states 2
    // and 3 in that order, the owner's current id ends as 3.
    dispatch(turn_infos_, [dt, state](const StateConditionCallback& r) {
        if (r.to_state_id == kStateIdNone || !r.owner) {
            return;
        }
        // The condition method may clear this list and so drop the record's reference on the
        // owner, while dispatch holds only the target.
        engine::RefPtr<NestedState> owner(r.owner);
        if ((r.target->*r.method)(dt, state) && owner->current_state_id() != r.to_state_id) {
            owner->set_current_state_id(r.to_state_id);
        }
    });
}

void StateInfo::OnEventCallback(int event_id) {
    dispatch(on_event_infos_, [event_id](const StateEventCallback& r) {
        // The list mixes the handlers of all events, so the id is matched here, record by record.
        if (r.event_id == event_id) {
            (r.target->*r.method)(event_id);
        }
    });
}

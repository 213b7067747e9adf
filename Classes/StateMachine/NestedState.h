// NestedState: a state that owns sub-states by id and ticks its current one. A change of the current id
// takes effect at this state's next tick: the old child's deepest leaf is exited, then the new child is
// entered when it ticks. Events go top-down through the chain of current states.
// Uses: NativeState, engine/base (RefPtr).
#pragma once

#include "StateMachine/NativeState.h"

#include "base/RefPtr.h"

#include <functional>
#include <map>

class NestedState : public NativeState {
public:
    // A new nested state: active, not running, no children, current and last id -1; autoreleased.
    static NestedState* Create(int state_id);

    NativeState* AddNativeState(int state_id);
    NestedState* AddNestedState(int state_id);
    // Stores the state under its own id, replacing (and releasing) a child of that id; replacing the
    // current child leaves no current child. Null is ignored.
    void AddState(NativeState* state);
    bool RemoveState(int state_id);
    NativeState* GetState(int state_id) const;
    NativeState* GetCurrentState() const { return GetState(current_state_id_); }
    // Depth first in ascending id order, this state's own id excluded; the first match wins.
    NativeState* FindNativeState(int state_id) const;
    NestedState* FindNestedState(int state_id) const;

    int current_state_id() const { return current_state_id_; }
    // Sets the id only; the switch happens at the next tick.
    void set_current_state_id(int state_id) { current_state_id_ = state_id; }
    // Told (previous id, new id) at the tick that switches the current child (traces use it).
    void set_switch_observer(std::function<void(int, int)> observer) {
        switch_observer_ = std::move(observer);
    }

    // Exits the leaf reached from `state` through the current children; nothing when the chain breaks.
    void ExitState(NativeState* state);
    void ClearNestedState();

    bool Tick(float dt) override;
    void HandleEvent(int event_id) override;

protected:
    explicit NestedState(int state_id);
    ~NestedState() override;

private:
    // Exits the previous child when the current id changed since the last tick.
    void SwitchChild();

    std::map<int, engine::RefPtr<NativeState>> sub_states_;
    int current_state_id_ = kStateIdNone;
    // The child that was current when this state last ticked its children; -1 before the first time.
    int last_state_id_ = kStateIdNone;
    std::function<void(int, int)> switch_observer_;
};

#include "StateMachine/NestedState.h"

NestedState* NestedState::Create(int state_id) {
    auto* state = new NestedState(state_id);
    state->Init();
    state->autorelease();
    return state;
}

NestedState::NestedState(int state_id)
    : NativeState(state_id) {}

NestedState::~NestedState() {
    // The children go before this state's own callback lists.
    ClearNestedState();
}

NativeState* NestedState::AddNativeState(int state_id) {
    NativeState* state = NativeState::Create(state_id);
    AddState(state);
    return state;
}

NestedState* NestedState::AddNestedState(int state_id) {
    NestedState* state = NestedState::Create(state_id);
    AddState(state);
    return state;
}

void NestedState::AddState(NativeState* state) {
    if (!state) {
        return;
    }
    const int id = state->state_id();
    auto it = sub_states_.find(id);
    if (it != sub_states_.end()) {
        if (it->second.get() == state) {
            return;
        }
        if (current_state_id_ == id) {
            current_state_id_ = kStateIdNone;
        }
        it->second = state;
        return;
    }
    sub_states_.emplace(id, state);
}

bool NestedState::RemoveState(int state_id) {
    auto it = sub_states_.find(state_id);
    if (it == sub_states_.end()) {
        return false;
    }
    if (current_state_id_ == state_id) {
        current_state_id_ = kStateIdNone;
    }
    // Taken out of the map before the release, which may destroy it and run arbitrary destructors.
    engine::RefPtr<NativeState> removed = std::move(it->second);
    sub_states_.erase(it);
    return true;
}

NativeState* NestedState::GetState(int state_id) const {
    auto it = sub_states_.find(state_id);
    return it == sub_states_.end() ? nullptr : it->second.get();
}

NativeState* NestedState::FindNativeState(int state_id) const {
    for (const auto& [id, child] : sub_states_) {
        if (id == state_id) {
            return child.get();
        }
        if (auto* nested = dynamic_cast<NestedState*>(child.get())) {
            if (NativeState* found = nested->FindNativeState(state_id)) {
                return found;
            }
        }
    }
    return nullptr;
}

NestedState* NestedState::FindNestedState(int state_id) const {
    return dynamic_cast<NestedState*>(FindNativeState(state_id));
}

void NestedState::ExitState(NativeState* state) {
    while (auto* nested = dynamic_cast<NestedState*>(state)) {
        state = nested->GetCurrentState();
    }
    // Held, so that an exit callback that removes the leaf cannot destroy it while it runs.
    if (engine::RefPtr<NativeState> leaf = state) {
        leaf->OnExit();
    }
}

void NestedState::ClearNestedState() {
    std::map<int, engine::RefPtr<NativeState>> removed;
    removed.swap(sub_states_);
    current_state_id_ = kStateIdNone;
}

void NestedState::SwitchChild() {
    if (last_state_id_ == kStateIdNone) {
        last_state_id_ = current_state_id_;
        return;
    }
    if (current_state_id_ == last_state_id_) {
        return;
    }
    ExitState(GetState(last_state_id_));
    const int previous = last_state_id_;
    last_state_id_ = current_state_id_;
    if (switch_observer_) {
        switch_observer_(previous, current_state_id_);
    }
    if (NativeState* next = GetState(current_state_id_)) {
        next->set_is_running(false);
    }
}

bool NestedState::Tick(float dt) {
    if (!is_active()) {
        return false;
    }
    // 1. This state's own enter (first tick only), conditions and updates.
    if (!IsRunning()) {
        OnEnter();
    }
    state_info().OnConditionCallback(dt, this);
    state_info().OnUpdateCallback(dt, this);
    // 2. Only the id current now counts: switching away and back since the last tick changes nothing.
    SwitchChild();
    // 3. The current child, held so that a callback removing it cannot destroy it mid-tick.
    engine::RefPtr<NativeState> child = GetState(current_state_id_);
    if (!child) {
        return false;
    }
    child->Tick(dt);
    return true;
}

void NestedState::HandleEvent(int event_id) {
    // Held, so that a handler that drops the last reference (removing its machine from the scheduler,
    // say) cannot destroy this state while its lists are still being read.
    engine::RefPtr<NestedState> self(this);
    if (is_active() && IsRunning()) {
        state_info().OnEventCallback(event_id);
    }
    // Passed on whatever this state's flags; a child that is not running ignores it.
    if (engine::RefPtr<NativeState> child = GetState(current_state_id_)) {
        child->HandleEvent(event_id);
    }
}

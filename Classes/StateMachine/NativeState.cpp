/*
 * Runs a leaf state's life cycle by passing each step to the callback lists of its StateInfo. A
 * tick enters the state first if it is not running, and leaving it clears that flag, so the next
 * tick enters it again. Entering, leaving, ticking and events do nothing while the state is
 * inactive.
 */
#include "StateMachine/NativeState.h"

#include "base/RefPtr.h"

NativeState* NativeState::Create(int state_id) {
    auto* state = new NativeState(state_id);
    state->Init();
    state->autorelease();
    return state;
}

NativeState::NativeState(int state_id)
    : BaseState(state_id) {}

NativeState::~NativeState() {
    Clear();
}

bool NativeState::Init() {
    set_active(true);
    is_running_ = false;
    return true;
}

void NativeState::OnEnter() {
    if (!is_active()) {
        return;
    }
    is_running_ = true;
    state_info_.OnEnterCallback(this);
}

void NativeState::OnExit() {
    if (!is_active()) {
        return;
    }
    // The flag falls only after the callbacks, so an event raised by an exit callback still
    // reaches this state.
    state_info_.OnExitCallback(this);
    is_running_ = false;
}

bool NativeState::Tick(float dt) {
    if (!is_active()) {
        return false;
    }
    if (!is_running_) {
        OnEnter();
    }
    state_info_.OnConditionCallback(dt, this);
    state_info_.OnUpdateCallback(dt, this);
    return true;
}

void NativeState::HandleEvent(int event_id) {
    // Held, so that a handler that drops the last reference cannot destroy the list it is read from.
    engine::RefPtr<NativeState> self(this);
    if (is_active() && is_running_) {
        state_info_.OnEventCallback(event_id);
    }
}

void NativeState::Clear() {
    state_info_.ClearOnUpdateInfos();
    state_info_.ClearOnEnterInfos();
    state_info_.ClearOnExitInfos();
    state_info_.ClearConditoinInfo();
    is_running_ = false;
    set_active(false);
}

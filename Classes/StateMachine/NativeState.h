// NativeState: a leaf state. Game objects register callbacks on its StateInfo; the state runs them when
// it is entered, ticked, left and when an event reaches it while it is running.
// Uses: BaseState, StateInfo.
#pragma once

#include "StateMachine/BaseState.h"
#include "StateMachine/StateInfo.h"

class NativeState : public BaseState {
public:
    // A new leaf: active, not running, no callbacks; autoreleased.
    static NativeState* Create(int state_id);

    // Makes the state active and not running.
    bool Init();

    StateInfo& state_info() { return state_info_; }
    bool IsRunning() const { return is_running_; }
    void set_is_running(bool running) { is_running_ = running; }

    // Enter: running is set first, so that an event raised by an enter callback already reaches this state.
    void OnEnter();
    void OnExit();
    // Enters the state on its first tick, then runs its conditions and its updates. False when inactive.
    virtual bool Tick(float dt);
    // Runs the handlers of the event, only while active and running.
    virtual void HandleEvent(int event_id);
    // Drops the enter, exit, update and condition callbacks and makes the state inactive and not running;
    // the event handlers stay registered.
    void Clear();

protected:
    explicit NativeState(int state_id);
    ~NativeState() override;

private:
    bool is_running_ = false;
    StateInfo state_info_;
};

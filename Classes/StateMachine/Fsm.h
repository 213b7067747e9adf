// Fsm: a top-level machine (id -2). Besides what a nested state does, it can switch a state and raise an
// event after a delay; at most one of each is pending, and a new request replaces the pending one.
// Uses: NestedState.
#pragma once

#include "StateMachine/NestedState.h"

class Fsm : public NestedState {
public:
    // A new machine with the given active flag, no children and nothing pending; autoreleased.
    static Fsm* Create(bool active);

    // Sets the current id of this machine (parent -2) or of the nested state `parent_id` below it; the
    // switch happens at that state's next tick. Nothing happens when no nested state has that id.
    void GoState(int parent_id, int state_id);
    void GoStateDelay(int parent_id, int state_id, float delay);
    // Raises the event on this machine after `delay` seconds. A request made by the handlers of the
    // delayed event while it is being raised is dropped.
    void HandleEventDelay(int event_id, float delay);

    // Performs a due transition, raises a due event, then ticks like a nested state. A request is due on
    // the first tick at which the time accumulated over earlier ticks has reached its delay.
    bool Tick(float dt) override;

private:
    Fsm();

    float go_delay_ = 0.0f;
    float go_elapsed_ = 0.0f;
    int go_parent_id_ = kStateIdNone;
    int go_state_id_ = kStateIdNone;
    float event_delay_ = 0.0f;
    float event_elapsed_ = 0.0f;
    int delayed_event_id_ = kStateIdNone;
};

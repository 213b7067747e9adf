#include "StateMachine/Fsm.h"

Fsm* Fsm::Create(bool active) {
    auto* fsm = new Fsm();
    fsm->Init();
    fsm->set_active(active);
    fsm->autorelease();
    return fsm;
}

Fsm::Fsm()
    : NestedState(kStateIdMachine) {}

void Fsm::GoState(int parent_id, int state_id) {
    NestedState* target = parent_id == kStateIdMachine ? this : FindNestedState(parent_id);
    if (target) {
        target->set_current_state_id(state_id);
    }
}

void Fsm::GoStateDelay(int parent_id, int state_id, float delay) {
    go_parent_id_ = parent_id;
    go_state_id_ = state_id;
    go_delay_ = delay;
    go_elapsed_ = 0.0f;
}

void Fsm::HandleEventDelay(int event_id, float delay) {
    delayed_event_id_ = event_id;
    event_delay_ = delay;
    event_elapsed_ = 0.0f;
}

bool Fsm::Tick(float dt) {
    // 1. The pending transition, before the children tick, so that its exit and enter run this frame.
    if (go_parent_id_ != kStateIdNone && go_state_id_ != kStateIdNone) {
        if (go_elapsed_ >= go_delay_) {
            const int parent_id = go_parent_id_;
            const int state_id = go_state_id_;
            go_parent_id_ = kStateIdNone;
            go_state_id_ = kStateIdNone;
            GoState(parent_id, state_id);
        } else {
            go_elapsed_ += dt;
        }
    }
    // 2. The pending event. It is marked done only once its handlers have returned, so a delayed event
    //    that one of them requests (the same or another) is dropped: a handler cannot keep re-raising
    //    its own event frame after frame.
    if (delayed_event_id_ != kStateIdNone) {
        if (event_elapsed_ >= event_delay_) {
            HandleEvent(delayed_event_id_);
            delayed_event_id_ = kStateIdNone;
        } else {
            event_elapsed_ += dt;
        }
    }
    // 3. The machine itself and its current chain of states.
    return NestedState::Tick(dt);
}

// BaseState: what every state of a machine shares, an id within its parent and the active flag.
// Uses: engine/base (Ref).
#pragma once

#include "base/Ref.h"

// No state, or no event.
inline constexpr int kStateIdNone = -1;
// The id every top-level machine carries; where a state id is expected it names the machine itself.
inline constexpr int kStateIdMachine = -2;

class BaseState : public engine::Ref {
public:
    int state_id() const { return state_id_; }
    bool is_active() const { return is_active_; }
    void set_active(bool active) { is_active_ = active; }

protected:
    explicit BaseState(int state_id)
        : state_id_(state_id) {}

private:
    const int state_id_;
    // An inactive state neither ticks nor handles its own events.
    bool is_active_ = false;
};

// The four callback records a state keeps: a target object plus one of its member functions, for enter
// and exit, for every tick, for a condition that switches a nested state, and for an event. The records
// are plain values; the StateInfo that holds them owns the references on their targets and owners.
// Uses: engine/base (Ref).
#pragma once

#include "base/Ref.h"

#include <type_traits>

class BaseState;
class NestedState;

using StateActiveMethod = void (engine::Ref::*)(BaseState* state);
using StateUpdateMethod = void (engine::Ref::*)(float dt, BaseState* state);
using StateConditionMethod = bool (engine::Ref::*)(float dt, BaseState* state);
using StateEventMethod = void (engine::Ref::*)(int event_id);

// Turns a member function of a class derived from engine::Ref into the callback type of the same shape:
//     info.AddOnEnterInfo(this, AsStateMethod(&PSGameMenu::game_reset_on_enter));
template <typename R, typename C, typename... A>
constexpr auto AsStateMethod(R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<engine::Ref, C>, "a state callback belongs to a Ref-derived target");
    return static_cast<R (engine::Ref::*)(A...)>(method);
}

// Enter or exit callback: method(state).
struct StateActiveCallback {
    engine::Ref* target = nullptr;
    StateActiveMethod method = nullptr;
};

// Update callback: method(dt, state) on every tick of the state.
struct StateUpdateCallback {
    engine::Ref* target = nullptr;
    StateUpdateMethod method = nullptr;
};

// Condition callback: when method(dt, state) holds, `owner` is switched to `to_state_id` at its next tick.
struct StateConditionCallback {
    engine::Ref* target = nullptr;
    StateConditionMethod method = nullptr;
    NestedState* owner = nullptr;
    int to_state_id = -1;
};

// Event callback: method(event_id) for events equal to `event_id`.
struct StateEventCallback {
    int event_id = -1;
    engine::Ref* target = nullptr;
    StateEventMethod method = nullptr;
};

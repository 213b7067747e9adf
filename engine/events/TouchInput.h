// TouchInput: turns "finger id went down / moved / went up at this design point" into touch events with
// one Touch object per finger for as long as it is down, and hands them to the dispatcher named in the
// call. The input queue keeps one for the host's fingers; tests drive one directly.
#pragma once

#include "base/Vec2.h"
#include "events/TouchEvent.h"

#include <map>

namespace engine {

class EventDispatcher;
class Touch;

class TouchInput {
public:
    TouchInput() = default;
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    void down(EventDispatcher& dispatcher, int id, const Vec2& location);
    // A finger that is not down is ignored, here and in up and cancel.
    void move(EventDispatcher& dispatcher, int id, const Vec2& location);
    void up(EventDispatcher& dispatcher, int id, const Vec2& location);
    // The host took the finger away (the system claimed the gesture).
    void cancel(EventDispatcher& dispatcher, int id);
    // Cancels every finger that is down (the window lost focus, the app went to the background).
    void cancelAll(EventDispatcher& dispatcher);
    bool isDown(int id) const { return active_.contains(id); }

private:
    static void dispatch(EventDispatcher& dispatcher, TouchEvent::EventCode code, Touch* touch);

    std::map<int, Touch*> active_;
};

} // namespace engine

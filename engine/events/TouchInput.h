// TouchInput: turns "finger id went down / moved / went up at this design point" into touch events with
// one Touch object per finger for as long as it is down, and dispatches them. Hosts and tests feed it.
#pragma once

#include "base/Vec2.h"
#include "events/TouchEvent.h"

#include <map>

namespace engine {

class Touch;

class TouchInput {
public:
    TouchInput() = default;
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    void down(int id, const Vec2& location);
    void move(int id, const Vec2& location);
    void up(int id, const Vec2& location);
    // Cancels every finger that is down (the window lost focus, the app went to the background).
    void cancelAll();
    bool isDown(int id) const { return active_.contains(id); }

private:
    void dispatch(TouchEvent::EventCode code, Touch* touch);

    std::map<int, Touch*> active_;
};

} // namespace engine

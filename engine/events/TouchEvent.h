// TouchEvent: touches that began, moved, ended or were cancelled together.
#pragma once

#include "events/Event.h"

#include <vector>

namespace engine {

class Touch;

class TouchEvent : public Event {
public:
    enum class EventCode : int {
        BEGAN = 0,
        MOVED = 1,
        ENDED = 2,
        CANCELLED = 3,
    };

    // Moves the vector in but does not retain the touches, so each Touch must outlive the event.
    TouchEvent(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch)
        , code_(code)
        , touches_(std::move(touches)) {}

    EventCode getEventCode() const { return code_; }
    // The reference points into the event and ends with it; TouchInput builds its events on the
    // stack for one dispatch.
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

} // namespace engine

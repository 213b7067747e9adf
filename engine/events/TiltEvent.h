// TiltEvent: one accelerometer sample, in g, with the time it was taken in seconds.
#pragma once

#include "events/Event.h"

namespace engine {

struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class TiltEvent : public Event {
public:
    explicit TiltEvent(const Acceleration& acceleration)
        : Event(Type::Acceleration)
        , acceleration_(acceleration) {}

    const Acceleration& getAcceleration() const { return acceleration_; }

private:
    Acceleration acceleration_;
};

} // namespace engine

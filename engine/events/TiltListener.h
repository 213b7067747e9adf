// TiltListener: gets accelerometer samples.
#pragma once

#include "events/Listener.h"
#include "events/TiltEvent.h"

#include <functional>

namespace engine {

class TiltListener : public Listener {
public:
    static constexpr const char* LISTENER_ID = "input.tilt"; // apart from named events, which use their names

    static TiltListener* create(std::function<void(Acceleration*, Event*)> callback);
    bool checkAvailable() const override { return static_cast<bool>(onAccelerationEvent); }

    std::function<void(Acceleration*, Event*)> onAccelerationEvent;

private:
    TiltListener()
        : Listener(Type::Acceleration, LISTENER_ID) {}
};

} // namespace engine

// EventListenerAcceleration: gets accelerometer samples.
#pragma once

#include "events/EventAcceleration.h"
#include "events/EventListener.h"

#include <functional>

namespace engine {

class EventListenerAcceleration : public EventListener {
public:
    // One id shared by all instances, since samples are not told apart by name.
    static constexpr const char* LISTENER_ID = "__acceleration";

    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);
    // False while the callback is empty. Calling an empty std::function throws, so this has to be
    // asked before onAccelerationEvent is invoked.
    bool checkAvailable() const override { return static_cast<bool>(onAccelerationEvent); }

    std::function<void(Acceleration*, Event*)> onAccelerationEvent;

private:
    EventListenerAcceleration()
        : EventListener(Type::Acceleration, LISTENER_ID) {}
};

} // namespace engine

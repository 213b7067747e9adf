/*
 * Builds the listener around its callback and autoreleases it, so a caller who wants to keep it
 * must retain it.
 */
#include "events/EventListenerAcceleration.h"

namespace engine {

EventListenerAcceleration*
EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> callback) {
    auto* listener = new EventListenerAcceleration();
    listener->onAccelerationEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

} // namespace engine

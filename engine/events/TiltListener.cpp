/*
 * Makes an autoreleased tilt listener with its callback already set; an empty callback leaves
 * checkAvailable false.
 */
#include "events/TiltListener.h"

namespace engine {

TiltListener* TiltListener::create(std::function<void(Acceleration*, Event*)> callback) {
    auto* listener = new TiltListener();
    listener->onAccelerationEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

} // namespace engine

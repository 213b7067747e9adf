/*
 * Builds a listener for one event name and callback. It is autoreleased, so a caller that keeps it
 * must retain it.
 */
#include "events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName);
    listener->onCustomEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

} // namespace engine

/*
 * Builds an autoreleased listener whose id is the event name, so every listener created for one
 * name shares that id.
 */
#include "events/NamedEventListener.h"

namespace engine {

NamedEventListener* NamedEventListener::create(const std::string& eventName,
                                               std::function<void(NamedEvent*)> callback) {
    auto* listener = new NamedEventListener(eventName);
    listener->onCustomEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

} // namespace engine

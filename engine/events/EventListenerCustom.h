// EventListenerCustom: gets the custom events of one name.
#pragma once

#include "events/EventCustom.h"
#include "events/EventListener.h"

#include <functional>

namespace engine {

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    // False while the callback is empty, in which case onCustomEvent must not be called.
    bool checkAvailable() const override { return static_cast<bool>(onCustomEvent); }

    std::function<void(EventCustom*)> onCustomEvent;

private:
    // The event name itself becomes the listener id, so listeners for different names are told
    // apart by id alone.
    explicit EventListenerCustom(const std::string& eventName)
        : EventListener(Type::Custom, eventName) {}
};

} // namespace engine

// NamedEventListener: gets the custom events of one name.
#pragma once

#include "events/Listener.h"
#include "events/NamedEvent.h"

#include <functional>

namespace engine {

class NamedEventListener : public Listener {
public:
    static NamedEventListener* create(const std::string& eventName,
                                      std::function<void(NamedEvent*)> callback);
    // An empty callback passes through create without complaint and shows up here, as false.
    bool checkAvailable() const override { return static_cast<bool>(onCustomEvent); }

    std::function<void(NamedEvent*)> onCustomEvent;

private:
    // The event name itself serves as the listener id, where key, tilt and touch listeners pass a
    // fixed one.
    explicit NamedEventListener(const std::string& eventName)
        : Listener(Type::Custom, eventName) {}
};

} // namespace engine

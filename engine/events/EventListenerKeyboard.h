// EventListenerKeyboard: gets keys going down and up.
#pragma once

#include "events/EventKeyboard.h"
#include "events/EventListener.h"

#include <functional>

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__keyboard";

    static EventListenerKeyboard* create();
    // One callback is enough, so the other may be empty and has to be tested before it is called.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    // Private, so instances come from create(). The id is the same for all keys.
    EventListenerKeyboard()
        : EventListener(Type::Keyboard, LISTENER_ID) {}
};

} // namespace engine

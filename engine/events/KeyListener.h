// KeyListener: gets keys going down and up.
#pragma once

#include "events/KeyEvent.h"
#include "events/Listener.h"

#include <functional>

namespace engine {

class KeyListener : public Listener {
public:
    static constexpr const char* LISTENER_ID = "input.key"; // apart from named events, which use their names

    static KeyListener* create();
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(KeyEvent::KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyEvent::KeyCode, Event*)> onKeyReleased;

private:
    KeyListener()
        : Listener(Type::Keyboard, LISTENER_ID) {}
};

} // namespace engine

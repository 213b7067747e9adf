// KeyEvent: a key went down or up.
#pragma once

#include "events/Event.h"

namespace engine {

class KeyEvent : public Event {
public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6, // the device's back key; hosts map Escape, Backspace and Android back here
        KEY_BACKSPACE = 7,
        KEY_ESCAPE = 8,
        KEY_ENTER = 35,
        KEY_SPACE = 59,
        KEY_S = 142,
        KEY_MENU = 15,
    };

    KeyEvent(KeyCode key, bool pressed)
        : Event(Type::Keyboard)
        , key_(key)
        , pressed_(pressed) {}

    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

} // namespace engine

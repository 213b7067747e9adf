/*
 * Creates autoreleased keyboard listeners; a caller that keeps one must retain it.
 */
#include "events/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

} // namespace engine

/*
 * Keeps one retained Touch per finger id from down to up or cancel, and sends a one-touch event
 * for each change. A down enters the touch in the map before its event goes out, while up and
 * cancel take it out first, so isDown already gives the new state inside the callbacks. The
 * reference taken in down is given back after the final event, or by the destructor, which sends
 * none.
 */
#include "events/TouchInput.h"

#include "events/EventDispatcher.h"
#include "events/Touch.h"

namespace engine {

TouchInput::~TouchInput() {
    for (auto& [id, touch] : active_) {
        touch->release();
    }
}

void TouchInput::dispatch(EventDispatcher& dispatcher, TouchEvent::EventCode code, Touch* touch) {
    TouchEvent event(code, {touch});
    dispatcher.dispatchEvent(&event);
}

void TouchInput::down(EventDispatcher& dispatcher, int id, const Vec2& location) {
    // A finger reported down twice lifts the stale one first.
    if (active_.contains(id)) {
        // The stale touch ends at the new location; overwriting its map entry instead would leak
        // the reference it holds.
        up(dispatcher, id, location);
    }
    Touch* touch = Touch::create(id, location);
    touch->retain();
    active_[id] = touch;
    dispatch(dispatcher, TouchEvent::EventCode::BEGAN, touch);
}

void TouchInput::move(EventDispatcher& dispatcher, int id, const Vec2& location) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    it->second->moveTo(location);
    dispatch(dispatcher, TouchEvent::EventCode::MOVED, it->second);
}

void TouchInput::up(EventDispatcher& dispatcher, int id, const Vec2& location) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    Touch* touch = it->second;
    active_.erase(it);
    touch->moveTo(location);
    dispatch(dispatcher, TouchEvent::EventCode::ENDED, touch);
    touch->release();
}

void TouchInput::cancel(EventDispatcher& dispatcher, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    Touch* touch = it->second;
    active_.erase(it);
    dispatch(dispatcher, TouchEvent::EventCode::CANCELLED, touch);
    touch->release();
}

void TouchInput::cancelAll(EventDispatcher& dispatcher) {
    // Swapping empties active_ before the first event, so a callback that puts a finger down or
    // lifts one cannot disturb this loop.
    std::map<int, Touch*> touches;
    touches.swap(active_);
    for (auto& [id, touch] : touches) {
        dispatch(dispatcher, TouchEvent::EventCode::CANCELLED, touch);
        touch->release();
    }
}

} // namespace engine

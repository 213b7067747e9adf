#include "events/TouchInput.h"

#include "events/EventDispatcher.h"
#include "events/Touch.h"
#include "scene/NodeServices.h"

namespace engine {

TouchInput::~TouchInput() {
    for (auto& [id, touch] : active_) {
        touch->release();
    }
}

void TouchInput::dispatch(TouchEvent::EventCode code, Touch* touch) {
    TouchEvent event(code, {touch});
    if (NodeServices* services = NodeServices::current()) {
        services->dispatchEvent(&event);
    }
}

void TouchInput::down(int id, const Vec2& location) {
    // A finger reported down twice lifts the stale one first.
    if (active_.contains(id)) {
        up(id, location);
    }
    Touch* touch = Touch::create(id, location);
    touch->retain();
    active_[id] = touch;
    dispatch(TouchEvent::EventCode::BEGAN, touch);
}

void TouchInput::move(int id, const Vec2& location) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    it->second->moveTo(location);
    dispatch(TouchEvent::EventCode::MOVED, it->second);
}

void TouchInput::up(int id, const Vec2& location) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    Touch* touch = it->second;
    active_.erase(it);
    touch->moveTo(location);
    dispatch(TouchEvent::EventCode::ENDED, touch);
    touch->release();
}

void TouchInput::cancelAll() {
    std::map<int, Touch*> touches;
    touches.swap(active_);
    for (auto& [id, touch] : touches) {
        dispatch(TouchEvent::EventCode::CANCELLED, touch);
        touch->release();
    }
}

} // namespace engine

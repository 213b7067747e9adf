#include "events/TouchInput.h"

#include "core/Director.h"
#include "events/EventDispatcher.h"
#include "events/Touch.h"

namespace engine {

TouchInput::~TouchInput() {
    for (auto& [id, touch] : active_) {
        touch->release();
    }
}

void TouchInput::dispatch(EventTouch::EventCode code, Touch* touch) {
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void TouchInput::down(int id, const Vec2& location) {
    // A finger reported down twice lifts the stale one first.
    if (active_.contains(id)) {
        up(id, location);
    }
    Touch* touch = Touch::create(id, location);
    touch->retain();
    active_[id] = touch;
    dispatch(EventTouch::EventCode::BEGAN, touch);
}

void TouchInput::move(int id, const Vec2& location) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    it->second->moveTo(location);
    dispatch(EventTouch::EventCode::MOVED, it->second);
}

void TouchInput::up(int id, const Vec2& location) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        return;
    }
    Touch* touch = it->second;
    active_.erase(it);
    touch->moveTo(location);
    dispatch(EventTouch::EventCode::ENDED, touch);
    touch->release();
}

void TouchInput::cancelAll() {
    std::map<int, Touch*> touches;
    touches.swap(active_);
    for (auto& [id, touch] : touches) {
        dispatch(EventTouch::EventCode::CANCELLED, touch);
        touch->release();
    }
}

} // namespace engine

#include "events/EventDispatcher.h"

#include "base/Log.h"
#include "core/Director.h"
#include "events/EventAcceleration.h"
#include "events/EventCustom.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerAcceleration.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {

const char* listenerIdFor(const Event& event) {
    switch (event.getType()) {
    case Event::Type::Touch:
        return EventListenerTouchOneByOne::LISTENER_ID;
    case Event::Type::Keyboard:
        return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::Acceleration:
        return EventListenerAcceleration::LISTENER_ID;
    case Event::Type::Custom:
        break;
    }
    return "";
}

// Numbers every node of the tree in drawing order; later numbers are drawn on top.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
}

} // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!ENGINE_ASSERT(listener && node, "listener and node must not be null")) {
        return;
    }
    if (!ENGINE_ASSERT(!listener->registered_, "listener is already registered")) {
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->paused_ = !node->isRunning();
    listener->registered_ = true;
    listener->retain();
    nodeListeners_[node].push_back(listener);
    (dispatching_ > 0 ? addedDuringDispatch_ : listeners_).push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!ENGINE_ASSERT(listener, "listener must not be null")) {
        return;
    }
    if (!ENGINE_ASSERT(!listener->registered_, "listener is already registered")) {
        return;
    }
    if (!ENGINE_ASSERT(priority != 0, "fixed priority 0 is the scene graph's")) {
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    listener->registered_ = true;
    listener->retain();
    (dispatching_ > 0 ? addedDuringDispatch_ : listeners_).push_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) {
        return;
    }
    listener->registered_ = false;
    if (listener->node_) {
        auto it = nodeListeners_.find(listener->node_);
        if (it != nodeListeners_.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) {
                nodeListeners_.erase(it);
            }
        }
    }
    if (dispatching_ > 0) {
        // Still in the list being walked; dropped when the outermost dispatch ends.
        return;
    }
    std::erase(listeners_, listener);
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) {
        unregister(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    auto it = nodeListeners_.find(node);
    if (it == nodeListeners_.end()) {
        return;
    }
    std::vector<EventListener*> listeners = it->second;
    for (EventListener* listener : listeners) {
        unregister(listener);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> all = listeners_;
    all.insert(all.end(), addedDuringDispatch_.begin(), addedDuringDispatch_.end());
    for (EventListener* listener : all) {
        if (listener->getType() == EventListener::Type::Custom && listener->getListenerId() == eventName) {
            unregister(listener);
        }
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> all = listeners_;
    all.insert(all.end(), addedDuringDispatch_.begin(), addedDuringDispatch_.end());
    for (EventListener* listener : all) {
        if (listener->getType() == type) {
            unregister(listener);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = listeners_;
    all.insert(all.end(), addedDuringDispatch_.begin(), addedDuringDispatch_.end());
    for (EventListener* listener : all) {
        unregister(listener);
    }
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node) {
    if (auto it = nodeListeners_.find(node); it != nodeListeners_.end()) {
        for (EventListener* listener : it->second) {
            listener->paused_ = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node) {
    if (auto it = nodeListeners_.find(node); it != nodeListeners_.end()) {
        for (EventListener* listener : it->second) {
            listener->paused_ = false;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    auto matches = [&](const EventListener* l) { return l->registered_ && l->getListenerId() == listenerId; };
    return std::any_of(listeners_.begin(), listeners_.end(), matches) ||
           std::any_of(addedDuringDispatch_.begin(), addedDuringDispatch_.end(), matches);
}

std::vector<EventListener*> EventDispatcher::sortedListeners(const std::string& listenerId) const {
    std::vector<EventListener*> before;
    std::vector<EventListener*> graph;
    std::vector<EventListener*> after;
    for (EventListener* listener : listeners_) {
        if (!listener->registered_ || listener->getListenerId() != listenerId) {
            continue;
        }
        int priority = listener->fixedPriority_;
        (priority < 0 ? before : priority > 0 ? after : graph).push_back(listener);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Only nodes in the running scene take part; the front-most is asked first.
        std::unordered_map<const Node*, int> order;
        int next = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            numberInDrawingOrder(scene, order, next);
        }
        std::erase_if(graph, [&](const EventListener* l) { return !order.contains(l->node_); });
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            return order.at(a->node_) > order.at(b->node_);
        });
    }
    std::vector<EventListener*> sorted = std::move(before);
    sorted.insert(sorted.end(), graph.begin(), graph.end());
    sorted.insert(sorted.end(), after.begin(), after.end());
    for (EventListener* listener : sorted) {
        listener->retain();
    }
    return sorted;
}

namespace {

bool usable(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused() &&
           listener->checkAvailable();
}

} // namespace

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) {
        return;
    }
    std::string listenerId = event->getType() == Event::Type::Custom
                                 ? static_cast<EventCustom*>(event)->getEventName()
                                 : std::string(listenerIdFor(*event));
    ++dispatching_;
    std::vector<EventListener*> listeners = sortedListeners(listenerId);
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(static_cast<EventTouch*>(event), listeners);
    } else {
        dispatchToListeners(event, listeners);
    }
    for (EventListener* listener : listeners) {
        listener->release();
    }
    --dispatching_;
    if (dispatching_ == 0) {
        purgeAfterDispatch();
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) {
        if (event->isStopped()) {
            break;
        }
        if (!usable(listener)) {
            continue;
        }
        event->setCurrentTarget(listener->getAssociatedNode());
        switch (event->getType()) {
        case Event::Type::Keyboard: {
            auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            const auto& callback =
                keyEvent->isPressed() ? keyListener->onKeyPressed : keyListener->onKeyReleased;
            if (callback) {
                callback(keyEvent->getKeyCode(), event);
            }
            break;
        }
        case Event::Type::Acceleration: {
            Acceleration sample = static_cast<EventAcceleration*>(event)->getAcceleration();
            static_cast<EventListenerAcceleration*>(listener)->onAccelerationEvent(&sample, event);
            break;
        }
        case Event::Type::Custom:
            static_cast<EventListenerCustom*>(listener)->onCustomEvent(static_cast<EventCustom*>(event));
            break;
        case Event::Type::Touch:
            break;
        }
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event, const std::vector<EventListener*>& listeners) {
    using Code = EventTouch::EventCode;
    Code code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        for (EventListener* base : listeners) {
            if (event->isStopped()) {
                return;
            }
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!usable(listener)) {
                continue;
            }
            event->setCurrentTarget(listener->getAssociatedNode());
            if (code == Code::BEGAN) {
                if (listener->onTouchBegan(touch, event) && listener->isRegistered()) {
                    listener->claim(touch);
                    if (listener->isSwallowTouches()) {
                        break;
                    }
                }
                continue;
            }
            if (!listener->hasClaimed(touch)) {
                continue;
            }
            if (code == Code::MOVED) {
                if (listener->onTouchMoved) {
                    listener->onTouchMoved(touch, event);
                }
            } else {
                listener->releaseClaim(touch);
                const auto& callback =
                    code == Code::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
                if (callback) {
                    callback(touch, event);
                }
            }
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
}

void EventDispatcher::purgeAfterDispatch() {
    std::vector<EventListener*> dropped;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (l->registered_) {
            return false;
        }
        dropped.push_back(l);
        return true;
    });
    for (EventListener* listener : addedDuringDispatch_) {
        if (listener->registered_) {
            listeners_.push_back(listener);
        } else {
            dropped.push_back(listener);
        }
    }
    addedDuringDispatch_.clear();
    for (EventListener* listener : dropped) {
        listener->node_ = nullptr;
        listener->release();
    }
}

} // namespace engine

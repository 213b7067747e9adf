// EventDispatcher: hands touches, keys, accelerometer samples and custom events to the registered
// listeners in priority order (fixed negative priorities, then nodes front-most first, then fixed
// positive priorities). Listeners may be added or removed while an event is being dispatched: additions
// take part from the next event on, removals take effect at once.
#pragma once

#include "events/EventListener.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed; it is paused while the node is off stage.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority must not be 0 (the place of the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    // The listeners of this node (not of its children).
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasEventListener(const std::string& listenerId) const;

private:
    // Registered, usable listeners with this id, in the order they are to be called; each retained.
    std::vector<EventListener*> sortedListeners(const std::string& listenerId) const;
    void dispatchTouchEvent(EventTouch* event, const std::vector<EventListener*>& listeners);
    void dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners);
    void unregister(EventListener* listener);
    void purgeAfterDispatch();

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> addedDuringDispatch_;
    std::unordered_map<const Node*, std::vector<EventListener*>> nodeListeners_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace engine

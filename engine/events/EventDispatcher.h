// EventDispatcher: hands touches, keys, accelerometer samples and custom events to the registered
// listeners in priority order (fixed negative priorities, then nodes front-most first, then fixed
// positive priorities). Listeners may be added or removed while an event is being dispatched: additions
// take part from the next event on, removals take effect at once.
#pragma once

#include "events/Listener.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class NamedEvent;
class NamedEventListener;
class TouchEvent;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed; it is paused while the node is off stage.
    void addNodeListener(Listener* listener, Node* node);
    // Priority must not be 0 (the place of the scene graph).
    void addFixedListener(Listener* listener, int priority);
    // A custom listener with fixed priority 1.
    NamedEventListener* addNamedListener(const std::string& eventName,
                                         std::function<void(NamedEvent*)> callback);

    void removeListener(Listener* listener);
    // The listeners of this node (not of its children).
    void removeListenersOf(const Node* node);
    void removeNamedListeners(const std::string& eventName);
    void removeListenersOfType(Listener::Type type);
    void removeAllListeners();

    void pauseListenersOf(const Node* node);
    void resumeListenersOf(const Node* node);

    void dispatchEvent(Event* event);
    void dispatchNamed(const std::string& eventName, void* userData = nullptr);

    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasListener(const std::string& listenerId) const;

private:
    // Registered, usable listeners with this id, in the order they are to be called; each retained.
    std::vector<Listener*> sortedListeners(const std::string& listenerId) const;
    void dispatchTouchEvent(TouchEvent* event, const std::vector<Listener*>& listeners);
    void dispatchToListeners(Event* event, const std::vector<Listener*>& listeners);
    void unregister(Listener* listener);
    void purgeAfterDispatch();

    std::vector<Listener*> listeners_;
    std::vector<Listener*> addedDuringDispatch_;
    std::unordered_map<const Node*, std::vector<Listener*>> nodeListeners_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace engine

/*
 * Keeps the registered listeners and calls those that match an event. dispatchEvent picks a
 * listener id from the event, sortedListeners builds a retained snapshot in call order, and the
 * touch loop or the general loop walks it, asking usable() before each call. While dispatching_ is
 * above zero, additions wait in addedDuringDispatch_ and removed listeners stay in their list with
 * registered_ cleared. purgeAfterDispatch settles both when the outermost dispatch ends, so
 * callbacks may change registrations or dispatch further events.
 */
#include "events/EventDispatcher.h"

#include "base/Log.h"
#include "events/KeyEvent.h"
#include "events/KeyListener.h"
#include "events/NamedEvent.h"
#include "events/NamedEventListener.h"
#include "events/TiltEvent.h"
#include "events/TiltListener.h"
#include "events/Touch.h"
#include "events/TouchEvent.h"
#include "events/TouchListener.h"
#include "scene/NodeServices.h"
#include "scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {

const char* listenerIdFor(const Event& event) {
    switch (event.getType()) {
    case Event::Type::Touch:
        return TouchListener::LISTENER_ID;
    case Event::Type::Keyboard:
        return KeyListener::LISTENER_ID;
    case Event::Type::Acceleration:
        return TiltListener::LISTENER_ID;
    // dispatchEvent takes the event's own name as the id for this type and calls this function for
    // the other three.
    case Event::Type::Custom:
        break;
    }
    return "";
}

// Numbers every node of the tree in drawing order; later numbers are drawn on top.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // The two loops below split the children at the first z-order that is not negative, so the
    // children must be in order first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
    // The node is drawn after its negative children and before the others. With leaf children at z
    // -1, 0 and 2 and next at 0, the child at -1 gets 0, the node 1 and the other two 2 and 3.
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
}

} // namespace

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addNodeListener(Listener* listener, Node* node) {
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
    // This reference belongs to the registration; unregister gives it back, or purgeAfterDispatch
    // if the removal came during a dispatch.
    listener->retain();
    // The map is filled at once even during a dispatch, so pausing or removing by node also
    // reaches a listener that still waits in addedDuringDispatch_.
    nodeListeners_[node].push_back(listener);
    (dispatching_ > 0 ? addedDuringDispatch_ : listeners_).push_back(listener);
}

void EventDispatcher::addFixedListener(Listener* listener, int priority) {
    if (!ENGINE_ASSERT(listener, "listener must not be null")) {
        return;
    }
    if (!ENGINE_ASSERT(!listener->registered_, "listener is already registered")) {
        return;
    }
    // sortedListeners takes priority 0 as the mark of a node listener and would look up this
    // listener's null node in the drawing order.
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

NamedEventListener* EventDispatcher::addNamedListener(const std::string& eventName,
                                                      std::function<void(NamedEvent*)> callback) {
    NamedEventListener* listener = NamedEventListener::create(eventName, std::move(callback));
    addFixedListener(listener, 1);
    return listener;
}

void EventDispatcher::unregister(Listener* listener) {
    if (!listener->registered_) {
        return;
    }
    // Cleared before anything else, also during a dispatch: usable() then skips the listener in
    // snapshots already taken, and a second removal returns above.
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

void EventDispatcher::removeListener(Listener* listener) {
    if (listener) {
        unregister(listener);
    }
}

void EventDispatcher::removeListenersOf(const Node* node) {
    auto it = nodeListeners_.find(node);
    if (it == nodeListeners_.end()) {
        return;
    }
    // A copy, because unregister erases from the vector in the map and drops the whole entry when
    // it becomes empty.
    std::vector<Listener*> listeners = it->second;
    for (Listener* listener : listeners) {
        unregister(listener);
    }
}

void EventDispatcher::removeNamedListeners(const std::string& eventName) {
    // Works on a copy, since outside a dispatch unregister erases from listeners_ while the loop
    // runs. Listeners still waiting to be added are included.
    std::vector<Listener*> all = listeners_;
    all.insert(all.end(), addedDuringDispatch_.begin(), addedDuringDispatch_.end());
    for (Listener* listener : all) {
        if (listener->getType() == Listener::Type::Custom && listener->getListenerId() == eventName) {
            unregister(listener);
        }
    }
}

void EventDispatcher::removeListenersOfType(Listener::Type type) {
    std::vector<Listener*> all = listeners_;
    all.insert(all.end(), addedDuringDispatch_.begin(), addedDuringDispatch_.end());
    for (Listener* listener : all) {
        if (listener->getType() == type) {
            unregister(listener);
        }
    }
}

void EventDispatcher::removeAllListeners() {
    std::vector<Listener*> all = listeners_;
    all.insert(all.end(), addedDuringDispatch_.begin(), addedDuringDispatch_.end());
    for (Listener* listener : all) {
        unregister(listener);
    }
}

// Goes through the node map, so fixed-priority listeners, which are not in it, are unaffected.
void EventDispatcher::pauseListenersOf(const Node* node) {
    if (auto it = nodeListeners_.find(node); it != nodeListeners_.end()) {
        for (Listener* listener : it->second) {
            listener->paused_ = true;
        }
    }
}

void EventDispatcher::resumeListenersOf(const Node* node) {
    if (auto it = nodeListeners_.find(node); it != nodeListeners_.end()) {
        for (Listener* listener : it->second) {
            listener->paused_ = false;
        }
    }
}

bool EventDispatcher::hasListener(const std::string& listenerId) const {
    // Listeners removed during the current dispatch are still in the lists, hence the test of
    // registered_. Paused and disabled ones count as present.
    auto matches = [&](const Listener* l) { return l->registered_ && l->getListenerId() == listenerId; };
    return std::any_of(listeners_.begin(), listeners_.end(), matches) ||
           std::any_of(addedDuringDispatch_.begin(), addedDuringDispatch_.end(), matches);
}

std::vector<Listener*> EventDispatcher::sortedListeners(const std::string& listenerId) const {
    std::vector<Listener*> before;
    std::vector<Listener*> graph;
    std::vector<Listener*> after;
    for (Listener* listener : listeners_) {
        if (!listener->registered_ || listener->getListenerId() != listenerId) {
            continue;
        }
        int priority = listener->fixedPriority_;
        (priority < 0 ? before : priority > 0 ? after : graph).push_back(listener);
    }
    auto byPriority = [](const Listener* a, const Listener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Stable sorts keep listeners of equal priority in the order they were registered. Priorities
    // 3, -1, 1, -5 end up as -5, -1, then the node listeners, then 1, 3.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Only nodes in the running scene take part; the front-most is asked first.
        std::unordered_map<const Node*, int> order;
        int next = 0;
        NodeServices* services = NodeServices::current();
        // Without services or a running scene the order stays empty, so all node listeners drop
        // out and only the fixed ones get the event.
        if (Scene* scene = services ? services->getRunningScene() : nullptr) {
            numberInDrawingOrder(scene, order, next);
        }
        // Has to come before the sort, whose at() throws for a node that was not numbered.
        std::erase_if(graph, [&](const Listener* l) { return !order.contains(l->node_); });
        // Higher numbers come first: nodes numbered 0, 1 and 3 are asked as 3, 1, 0. Several
        // listeners on one node keep their registration order.
        std::stable_sort(graph.begin(), graph.end(), [&](const Listener* a, const Listener* b) {
            return order.at(a->node_) > order.at(b->node_);
        });
    }
    std::vector<Listener*> sorted = std::move(before);
    sorted.insert(sorted.end(), graph.begin(), graph.end());
    sorted.insert(sorted.end(), after.begin(), after.end());
    // The snapshot holds its own references, so a listener removed by a callback outlives the
    // walk. The caller must release each one.
    for (Listener* listener : sorted) {
        listener->retain();
    }
    return sorted;
}

namespace {

// Asked right before each call and not once per snapshot, because an earlier callback may have
// removed, disabled or paused a later listener.
bool usable(const Listener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused() &&
           listener->checkAvailable();
}

} // namespace

void EventDispatcher::dispatchEvent(Event* event) {
    // The switch is read only here, so a callback that disables the dispatcher stops later events
    // but not the one in progress.
    if (!enabled_ || !event) {
        return;
    }
    std::string listenerId = event->getType() == Event::Type::Custom
                                 ? static_cast<NamedEvent*>(event)->getName()
                                 : std::string(listenerIdFor(*event));
    // Raised before the snapshot is taken and lowered after the walk. It is a counter because a
    // callback may dispatch another event, and the inner dispatch must not purge lists the outer
    // one still relies on.
    ++dispatching_;
    std::vector<Listener*> listeners = sortedListeners(listenerId);
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(static_cast<TouchEvent*>(event), listeners);
    } else {
        dispatchToListeners(event, listeners);
    }
    for (Listener* listener : listeners) {
        listener->release();
    }
    --dispatching_;
    if (dispatching_ == 0) {
        purgeAfterDispatch();
    }
}

void EventDispatcher::dispatchNamed(const std::string& eventName, void* userData) {
    NamedEvent event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(Event* event, const std::vector<Listener*>& listeners) {
    for (Listener* listener : listeners) {
        if (!usable(listener)) {
            continue;
        }
        event->setCurrentTarget(listener->getAssociatedNode());
        switch (event->getType()) {
        case Event::Type::Keyboard: {
            auto* keyListener = static_cast<KeyListener*>(listener);
            auto* keyEvent = static_cast<KeyEvent*>(event);
            const auto& callback =
                keyEvent->isPressed() ? keyListener->onKeyPressed : keyListener->onKeyReleased;
            if (callback) {
                callback(keyEvent->getKeyCode(), event);
            }
            break;
        }
        case Event::Type::Acceleration: {
            // Each listener gets a fresh copy, so changes made through the pointer do not reach
            // the next one.
            Acceleration sample = static_cast<TiltEvent*>(event)->getAcceleration();
            static_cast<TiltListener*>(listener)->onAccelerationEvent(&sample, event);
            break;
        }
        case Event::Type::Custom:
            static_cast<NamedEventListener*>(listener)->onCustomEvent(static_cast<NamedEvent*>(event));
            break;
        // dispatchEvent sends touch events to dispatchTouchEvent, so this case only completes the
        // switch.
        case Event::Type::Touch:
            break;
        }
    }
}

void EventDispatcher::dispatchTouchEvent(TouchEvent* event, const std::vector<Listener*>& listeners) {
    using Code = TouchEvent::EventCode;
    Code code = event->getEventCode();
    // Touches are the outer loop, so a swallowing listener ends the walk for one touch only; the
    // event's other touches still start at the first listener.
    for (Touch* touch : event->getTouches()) {
        for (Listener* base : listeners) {
            auto* listener = static_cast<TouchListener*>(base);
            if (!usable(listener)) {
                continue;
            }
            event->setCurrentTarget(listener->getAssociatedNode());
            if (code == Code::BEGAN) {
                // The callback may remove its own listener; such a listener gets no claim and does
                // not swallow the touch, which goes on to the next one.
                if (listener->onTouchBegan(touch, event) && listener->isRegistered()) {
                    listener->claim(touch);
                    if (listener->isSwallowTouches()) {
                        break;
                    }
                }
                continue;
            }
            // Later phases go only to listeners that accepted this touch when it began.
            if (!listener->hasClaimed(touch)) {
                continue;
            }
            if (code == Code::MOVED) {
                if (listener->onTouchMoved) {
                    listener->onTouchMoved(touch, event);
                }
            } else {
                // The claim ends before the callback runs and also when there is no callback, so
                // the finished touch is not left in the list.
                listener->releaseClaim(touch);
                const auto& callback =
                    code == Code::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
                if (callback) {
                    callback(touch, event);
                }
            }
            // Reached only by a listener holding the claim, even if it had no callback for this
            // phase.
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
}

void EventDispatcher::purgeAfterDispatch() {
    std::vector<Listener*> dropped;
    std::erase_if(listeners_, [&](Listener* l) {
        if (l->registered_) {
            return false;
        }
        dropped.push_back(l);
        return true;
    });
    // Additions go behind the survivors, which keeps registration order. One that was added and
    // removed within the same dispatch never enters listeners_.
    for (Listener* listener : addedDuringDispatch_) {
        if (listener->registered_) {
            listeners_.push_back(listener);
        } else {
            dropped.push_back(listener);
        }
    }
    addedDuringDispatch_.clear();
    // Released only after both lists are final, since a release may destroy the listener and
    // everything its callbacks captured.
    for (Listener* listener : dropped) {
        listener->node_ = nullptr;
        listener->release();
    }
}

} // namespace engine

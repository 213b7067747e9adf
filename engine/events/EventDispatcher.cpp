/*
 * Keeps the registered listeners and calls the matching ones in order for each event.
 * dispatchEvent takes a retained, ordered snapshot from sortedListeners, walks it through the
 * touch path or the general one, releases it and, after the outermost dispatch, has
 * purgeAfterDispatch settle the lists. dispatching_ counts nested dispatches: while it is above
 * zero, new listeners wait in addedDuringDispatch_ and removed ones merely lose registered_, which
 * usable checks before each call. A registration holds one reference on its listener.
 * nodeListeners_ indexes the node listeners by node and changes at once, even during a dispatch.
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
#include <compare>
#include <cstdint>
#include <utility>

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
    case Event::Type::Custom:
        break;
    }
    return "";
}

// A node's place in the drawing order of its tree: one step for each node from the root's child down to
// the node, then a last step for the node itself. A child with a negative z-order is drawn before its
// parent, the others after it, siblings by z-order and then arrival, so comparing two places step by
// step gives their drawing order without numbering the whole tree.
struct DrawingStep {
    // Declared first and so compared first, with 0 < 1 < 2. A parent at z 0 with arrival 3 has the
    // place (2,0,3),(1,0,0). Its child at z -1 has (2,0,3),(0,-1,...),(1,0,0) and sorts before it;
    // a child at z 0 has side 2 in the second step and sorts after it.
    int side = 1; // 0: drawn before its parent, 2: after it; 1 ends the place (the node itself)
    int zOrder = 0;
    std::uint64_t arrival = 0;
    auto operator<=>(const DrawingStep&) const = default;
};
using DrawingPlace = std::vector<DrawingStep>;

// False when the node is not in the tree under `root`.
bool placeUnder(const Node* root, const Node* node, DrawingPlace& place) {
    place.clear();
    // The walk climbs from the node to the root, so the end step goes in first and the reverse
    // below puts it last. For the root itself the place is this step alone. When the result is
    // false, the place is left half built and must not be used.
    place.push_back({});
    for (; node != root; node = node->getParent()) {
        if (!node) {
            return false;
        }
        const int z = node->getLocalZOrder();
        place.push_back({z < 0 ? 0 : 2, z, node->getArrivalOrder()});
    }
    std::reverse(place.begin(), place.end());
    return true;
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
    // A node already on stage gets events right away; otherwise the listener waits until
    // resumeListenersOf clears the flag.
    listener->paused_ = !node->isRunning();
    listener->registered_ = true;
    listener->retain();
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
    // Priority 0 would put the listener among the node listeners in sortedListeners, where its
    // null node has no place in the scene, so it would never be called.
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

// Priority 1 puts the callback after the node listeners of the same event. Pass the returned
// pointer to removeListener to take out this listener alone.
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
    // Cleared first and tested above, so a repeated removal does nothing and the registration's
    // reference is released once.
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
    // A copy, because unregister erases from the stored vector and drops the map entry with its
    // last listener, which would break both the loop and the iterator.
    std::vector<Listener*> listeners = it->second;
    for (Listener* listener : listeners) {
        unregister(listener);
    }
}

void EventDispatcher::removeNamedListeners(const std::string& eventName) {
    // Copied because unregister shrinks listeners_ when no dispatch is running. Listeners still
    // waiting to join are searched as well.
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

// A removed listener can still sit in the lists during a dispatch, hence the test of registered_.
// Paused and disabled listeners count as present.
bool EventDispatcher::hasListener(const std::string& listenerId) const {
    auto matches = [&](const Listener* l) { return l->registered_ && l->getListenerId() == listenerId; };
    return std::any_of(listeners_.begin(), listeners_.end(), matches) ||
           std::any_of(addedDuringDispatch_.begin(), addedDuringDispatch_.end(), matches);
}

// Splits the matching listeners by the sign of their priority and joins the groups again: 3, -1,
// 0, 1, -5 come out as -5, -1, the node listener, 1, 3. Enabled and paused are left to usable,
// since callbacks can change them before a listener's turn comes.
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
    // Stable, so listeners of equal priority keep their order in listeners_, which is that of
    // registration.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Only nodes in the running scene take part; the front-most is asked first.
        NodeServices* services = NodeServices::current();
        const Scene* scene = services ? services->getRunningScene() : nullptr;
        std::vector<std::pair<DrawingPlace, Listener*>> placed;
        placed.reserve(graph.size());
        DrawingPlace place;
        for (Listener* listener : graph) {
            // Without a running scene no node listener passes, and neither does one whose node is
            // outside it.
            if (scene && placeUnder(scene, listener->node_, place)) {
                placed.emplace_back(place, listener);
            }
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        graph.clear();
        for (const auto& [where, listener] : placed) {
            graph.push_back(listener);
        }
    }
    std::vector<Listener*> sorted = std::move(before);
    sorted.insert(sorted.end(), graph.begin(), graph.end());
    sorted.insert(sorted.end(), after.begin(), after.end());
    // Keeps each listener alive for the whole walk, whatever the callbacks do; dispatchEvent
    // releases them afterwards.
    for (Listener* listener : sorted) {
        listener->retain();
    }
    return sorted;
}

namespace {

// Asked before each call and not once per event, as an earlier callback may have removed, paused
// or disabled a listener further along the snapshot.
bool usable(const Listener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused() &&
           listener->checkAvailable();
}

} // namespace

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) {
        return;
    }
    std::string listenerId = event->getType() == Event::Type::Custom
                                 ? static_cast<NamedEvent*>(event)->getName()
                                 : std::string(listenerIdFor(*event));
    // Raised before callbacks run, so that adding and removing are deferred. A nested dispatch
    // takes it from 1 to 2 and back, which leaves the purge to the outer one.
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
    // The event lives on the stack for this call, so a listener must not keep the pointer.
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
            // A fresh copy for each listener, so changes made through the pointer don't reach the
            // next one.
            Acceleration sample = static_cast<TiltEvent*>(event)->getAcceleration();
            static_cast<TiltListener*>(listener)->onAccelerationEvent(&sample, event);
            break;
        }
        case Event::Type::Custom:
            static_cast<NamedEventListener*>(listener)->onCustomEvent(static_cast<NamedEvent*>(event));
            break;
        case Event::Type::Touch:
            break;
        }
    }
}

// Each touch walks the listeners by itself. Take A in front not swallowing, then B swallowing,
// then C, all willing: on BEGAN, A and B claim the touch and C is not asked. Later phases go to
// the claimers, A and then B, and stop at B.
void EventDispatcher::dispatchTouchEvent(TouchEvent* event, const std::vector<Listener*>& listeners) {
    using Code = TouchEvent::EventCode;
    Code code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        for (Listener* base : listeners) {
            auto* listener = static_cast<TouchListener*>(base);
            if (!usable(listener)) {
                continue;
            }
            event->setCurrentTarget(listener->getAssociatedNode());
            if (code == Code::BEGAN) {
                // The callback may remove its own listener; no claim is made then, and the touch
                // goes on to the next one.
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
                // The claim ends before the callback runs, so code called from there finds the
                // touch finished, and it ends even when no callback is set.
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
    // Releasing may delete listeners and destroy what their callbacks hold, so removed ones are
    // gathered here and released after both lists are settled.
    std::vector<Listener*> dropped;
    std::erase_if(listeners_, [&](Listener* l) {
        if (l->registered_) {
            return false;
        }
        dropped.push_back(l);
        return true;
    });
    for (Listener* listener : addedDuringDispatch_) {
        if (listener->registered_) {
            listeners_.push_back(listener);
        } else {
            dropped.push_back(listener);
        }
    }
    addedDuringDispatch_.clear();
    for (Listener* listener : dropped) {
        listener->node_ = nullptr;
        listener->release();
    }
}

} // namespace engine

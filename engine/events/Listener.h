// Listener: the base of everything registered with the event dispatcher. A listener belongs either
// to a node (scene-graph priority: front-most node first; paused while the node is off stage) or to no
// node (fixed priority: lower first, negative before all nodes, positive after them).
#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {

class Node;

class Listener : public Ref {
public:
    enum class Type : int {
        TouchOneByOne = 0,
        Keyboard = 1,
        Acceleration = 2,
        Custom = 3,
    };

    Type getType() const { return type_; }
    // Listeners with the same id receive the same events (the event name for custom listeners).
    const std::string& getListenerId() const { return listenerId_; }
    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the callbacks it needs are set.
    virtual bool checkAvailable() const = 0;

    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }

protected:
    Listener(Type type, std::string listenerId)
        : type_(type)
        , listenerId_(std::move(listenerId)) {}

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool paused_ = false;
    bool registered_ = false;
};

} // namespace engine

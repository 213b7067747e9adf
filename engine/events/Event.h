// Event: something the dispatcher hands to each listener in turn. Only a touch listener that claims a
// touch can keep it from the rest (it swallows the touch, see TouchListener).
#pragma once

namespace engine {

class Node;

class Event {
public:
    enum class Type : int {
        Touch = 0,        // finger or mouse
        Keyboard = 1,     // key pressed or released
        Acceleration = 2, // accelerometer sample
        Custom = 3,       // named event of the game
    };

    explicit Event(Type type)
        : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
};

} // namespace engine

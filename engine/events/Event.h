// Event: something the dispatcher hands to listeners. A listener may stop its propagation.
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
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace engine

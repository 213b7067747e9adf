// ActionManager: runs the actions of every node, once per frame, in the order they were added. A node
// with actions is retained until its last action ends. Actions of a paused target do not advance.
// Actions added while the manager steps take their first step in the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot {
        // Null once removed during a pass; compacted afterwards.
        Action* action = nullptr;
        // The pass during which the action was added, which must not step it (0: added between passes).
        std::uint64_t addedInPass = 0;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> actions;
        bool paused = false;
    };

    Element* findElement(const Node* target) const;
    Element& elementFor(Node* target, bool paused);
    void removeAt(Element& element, std::size_t index);
    void compact();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    std::uint64_t pass_ = 0;
    std::vector<Action*> releasedDuringUpdate_;
};

} // namespace engine

// ActionRunner: runs the actions of every node, once per frame, in the order they were added. A node
// with actions is retained until its last action ends. Actions of a paused target do not advance.
// Removing an action stops it (Action::stop), which also ends a sequence that is running the call that
// removed it.
// Actions added while the runner steps take their first step in the next frame. Removing actions costs
// time in proportion to the target's actions, not to all targets, so that tearing down a screen of many
// nodes stays linear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionRunner {
public:
    ActionRunner() = default;
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getRunningActionCountOf(const Node* target) const;
    std::size_t getRunningActionCount() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot {
        // Null once removed; the hole is closed when the manager settles.
        Action* action = nullptr;
        // The pass during which the action was added, which must not step it (0: added between passes).
        std::uint64_t addedInPass = 0;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> actions;
        // Actions not removed.
        std::size_t live = 0;
        bool paused = false;
        // Some slots are holes, or the element waits in touched_.
        bool touched = false;
        // No live actions left: the element is out of byTarget_ and waits for the sweep of elements_.
        bool retired = false;
    };

    Element* findElement(const Node* target) const;
    Element& elementFor(Node* target, bool paused);
    void removeAt(Element& element, std::size_t index);
    void stopAt(Element& element, std::size_t index);
    // Closes the holes of the elements touched since the last time, retires the emptied ones and only
    // then releases the removed actions and emptied targets (whose destructors may call back in).
    // Does nothing during a pass; the pass settles when it ends.
    void settle();
    // Drops retired elements from elements_; only between passes.
    void sweep();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    std::vector<Element*> touched_;
    std::vector<Action*> released_;
    std::size_t retiredCount_ = 0;
    bool updating_ = false;
    std::uint64_t pass_ = 0;
};

} // namespace engine

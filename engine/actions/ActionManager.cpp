/*
 * Keeps one heap-allocated Element per node with actions, listed in order in elements_ and found
 * by node through byTarget_. addAction() fills it, update() steps its slots in order, and removals
 * turn slots into holes that compact() later erases along with emptied elements. While updating_
 * is set nothing is erased, so the indices and Element pointers of a running pass stay valid when
 * a step adds or removes actions. References dropped during a pass wait in releasedDuringUpdate_
 * until it ends.
 */
#include "actions/ActionManager.h"

#include "actions/Action.h"
#include "base/Log.h"
#include "scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

ActionManager::Element& ActionManager::elementFor(Node* target, bool paused) {
    if (Element* element = findElement(target)) {
        return *element;
    }
    // The element takes one reference to the node however many actions it gets; compact() gives it
    // back when the last slot goes. An existing element returns above with its own paused flag, so
    // the argument counts only when an element is created.
    auto* element = new Element{target, {}, paused};
    target->retain();
    elements_.push_back(element);
    byTarget_.emplace(target, element);
    return *element;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!ENGINE_ASSERT(action && target, "action and target must not be null")) {
        return;
    }
    Element& element = elementFor(target, paused);
    for (const Slot& slot : element.actions) {
        if (!ENGINE_ASSERT(slot.action != action, "action is already running")) {
            return;
        }
    }
    action->retain();
    // An action added in pass 7 is skipped by pass 7 and first stepped in pass 8. Passes count
    // from 1, so 0 matches none of them.
    element.actions.push_back({action, updating_ ? pass_ : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    Action* action = element.actions[index].action;
    // The slot stays as a hole instead of being erased, so the loops of callers and of a running
    // pass keep their indices.
    element.actions[index].action = nullptr;
    if (updating_) {
        // The action may be the one stepping right now: release it after the pass.
        releasedDuringUpdate_.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action == action) {
                removeAt(*element, i);
                compact();
                // The search has to end here, because compact() may have deleted this element and
                // shortened elements_, which both loops are walking.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    // Holes are skipped, since a pass leaves them in place. The first match in the order of adding
    // goes; later ones with the same tag stay.
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) {
            removeAt(*element, i);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action) {
            removeAt(*element, i);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action) {
                removeAt(*element, i);
            }
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = findElement(target)) {
        for (const Slot& slot : element->actions) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = findElement(target);
    if (!element) {
        return 0;
    }
    // During a pass the vector can contain holes, so its size would count removed actions too:
    // three slots with one hole give 2.
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Slot& s) { return s.action; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const Element* element : elements_) {
        count += getNumberOfRunningActionsInTarget(element->target);
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = findElement(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = findElement(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = findElement(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    ++pass_;
    // Elements added during the pass are appended and skipped: their actions carry this pass's number.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e];
        if (element->paused) {
            continue;
        }
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            // Copied, because a step that adds an action to this node may reallocate the vector
            // and leave a reference dangling.
            Slot slot = element->actions[i];
            if (!slot.action || slot.addedInPass == pass_) {
                continue;
            }
            slot.action->step(dt);
            // The step may have removed the action (or all of the target's) or added new ones.
            if (element->actions[i].action == slot.action && slot.action->isDone()) {
                slot.action->stop();
                // stop() can itself lead to a removal, so the slot is read again; removing it
                // twice would queue a null action for release.
                if (element->actions[i].action == slot.action) {
                    removeAt(*element, i);
                }
            }
            // A step that pauses its own node holds back the node's remaining actions in this same
            // pass.
            if (element->paused) {
                break;
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (updating_) {
        return;
    }
    std::vector<Action*> released;
    // Moved to a local list, so that a nested compact() from a destructor below does not release
    // the same actions again.
    released.swap(releasedDuringUpdate_);
    std::vector<Node*> emptiedTargets;
    std::erase_if(elements_, [&](Element* element) {
        std::erase_if(element->actions, [](const Slot& s) { return s.action == nullptr; });
        if (!element->actions.empty()) {
            return false;
        }
        byTarget_.erase(element->target);
        emptiedTargets.push_back(element->target);
        delete element;
        return true;
    });
    // Releasing may destroy actions and nodes, whose destructors call back into the manager: do it last,
    // with the manager in a consistent state.
    for (Action* action : released) {
        action->release();
    }
    for (Node* target : emptiedTargets) {
        target->release();
    }
}

} // namespace engine

/*
 * Each node with running actions has an Element, which is marked touched when one of its slots is
 * emptied and retired once no live action remains. Removals only clear slots and queue work;
 * settle() then closes the holes and drops the references, and sweep() deletes retired elements.
 * Both hold back during a pass, so elements_ and slot indices stay stable under it until update()
 * clears updating_ and settles.
 */
#include "actions/ActionRunner.h"

#include "actions/Action.h"
#include "base/Log.h"
#include "scene/Node.h"

#include <algorithm>

namespace engine {

ActionRunner::~ActionRunner() {
    removeAllActions();
    // Elements are deleted only in sweep(), so retired ones still in the list are freed here.
    sweep();
}

ActionRunner::Element* ActionRunner::findElement(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

ActionRunner::Element& ActionRunner::elementFor(Node* target, bool paused) {
    // A retired element is no longer in byTarget_, so a node that gets actions again receives a
    // new element at the end of the list, with its own reference to the node.
    if (Element* element = findElement(target)) {
        return *element;
    }
    auto* element = new Element();
    element->target = target;
    element->paused = paused;
    target->retain();
    elements_.push_back(element);
    byTarget_.emplace(target, element);
    return *element;
}

void ActionRunner::addAction(Action* action, Node* target, bool paused) {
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
    element.actions.push_back({action, updating_ ? pass_ : 0});
    // Together with the decrement in removeAt() this keeps live equal to the number of slots that
    // are not holes; settle() retires by it and the count getters need no scan.
    ++element.live;
    action->startWithTarget(target);
}

void ActionRunner::stopAt(Element& element, std::size_t index) {
    Action* action = element.actions[index].action;
    // The slot is cleared before stop() runs, so that a removal called from within it no longer
    // finds this action and cannot queue it twice.
    removeAt(element, index);
    // Stopped, so that a composite action that is stepping right now (its call stopped its own node's
    // actions) runs nothing more, and actions that restore state on stopping do so.
    action->stop();
}

void ActionRunner::removeAt(Element& element, std::size_t index) {
    // The action may be the one stepping right now: it is released when the manager settles.
    released_.push_back(element.actions[index].action);
    element.actions[index].action = nullptr;
    --element.live;
    // The flag keeps an element from entering touched_ twice: three removals from one node in a
    // pass queue it once.
    if (!element.touched) {
        element.touched = true;
        touched_.push_back(&element);
    }
}

void ActionRunner::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // Looked up by the original target, because stop() clears the current one and setTarget() can
    // change it. An action that was never started has none and is ignored.
    Element* element = findElement(action->getOriginalTarget());
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action == action) {
            stopAt(*element, i);
            settle();
            return;
        }
    }
}

void ActionRunner::removeActionByTag(int tag, const Node* target) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) {
            stopAt(*element, i);
            break;
        }
    }
    settle();
}

void ActionRunner::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) {
            stopAt(*element, i);
        }
    }
    settle();
}

void ActionRunner::removeAllActionsFromTarget(const Node* target) {
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action) {
            stopAt(*element, i);
        }
    }
    // One call for the whole batch, after the loop, since settling erases slots and may delete the
    // element being walked.
    settle();
}

void ActionRunner::removeAllActions() {
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action) {
                stopAt(*element, i);
            }
        }
    }
    settle();
}

Action* ActionRunner::getActionByTag(int tag, const Node* target) const {
    if (Element* element = findElement(target)) {
        for (const Slot& slot : element->actions) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionRunner::getRunningActionCountOf(const Node* target) const {
    Element* element = findElement(target);
    return element ? element->live : 0;
}

std::size_t ActionRunner::getRunningActionCount() const {
    std::size_t count = 0;
    for (const Element* element : elements_) {
        count += element->live;
    }
    return count;
}

void ActionRunner::pauseTarget(const Node* target) {
    if (Element* element = findElement(target)) {
        element->paused = true;
    }
}

void ActionRunner::resumeTarget(const Node* target) {
    if (Element* element = findElement(target)) {
        element->paused = false;
    }
}

bool ActionRunner::isTargetPaused(const Node* target) const {
    Element* element = findElement(target);
    return element && element->paused;
}

void ActionRunner::update(float dt) {
    // Has to come before updating_ is set, as sweep() does nothing during a pass.
    sweep();
    updating_ = true;
    ++pass_;
    // Elements added during the pass are appended and skipped: their actions carry this pass's number.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e];
        if (element->paused || element->retired) {
            continue;
        }
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            // A step may grow this vector, so the slot is copied, not referenced.
            Slot slot = element->actions[i];
            if (!slot.action || slot.addedInPass == pass_) {
                continue;
            }
            slot.action->step(dt);
            // The step may have removed the action (or all of the target's) or added new ones.
            if (element->actions[i].action == slot.action && slot.action->isDone()) {
                // A finished action is stopped here and then taken out with removeAt(), not
                // stopAt(), which would stop it a second time. If stop() led to its removal, the
                // slot is already null.
                slot.action->stop();
                if (element->actions[i].action == slot.action) {
                    removeAt(*element, i);
                }
            }
            if (element->paused) {
                break;
            }
        }
    }
    updating_ = false;
    settle();
}

void ActionRunner::settle() {
    if (updating_ || touched_.empty()) {
        return;
    }
    std::vector<Element*> touched;
    // This list and the next are taken over first, so a nested settle() from a destructor starts
    // with empty ones.
    touched.swap(touched_);
    std::vector<Action*> released;
    released.swap(released_);
    std::vector<Node*> emptiedTargets;
    for (Element* element : touched) {
        element->touched = false;
        std::erase_if(element->actions, [](const Slot& s) { return s.action == nullptr; });
        // live may have risen again within the pass: one action removed and another added takes it
        // from 1 to 0 and back to 1, and the element and its node stay.
        if (element->live == 0 && !element->retired) {
            element->retired = true;
            ++retiredCount_;
            byTarget_.erase(element->target);
            emptiedTargets.push_back(element->target);
        }
    }
    // Releasing may destroy actions and nodes, whose destructors call back into the manager: do it last,
    // with the manager in a consistent state.
    for (Action* action : released) {
        action->release();
    }
    for (Node* target : emptiedTargets) {
        target->release();
    }
    // Between frames the retired elements would pile up while nothing steps: drop them once they are
    // half of the list, which keeps the cost per removal constant on average.
    if (retiredCount_ * 2 > elements_.size()) {
        sweep();
    }
}

void ActionRunner::sweep() {
    if (retiredCount_ == 0 || updating_) {
        return;
    }
    std::erase_if(elements_, [](Element* element) {
        if (!element->retired) {
            return false;
        }
        delete element;
        return true;
    });
    retiredCount_ = 0;
}

} // namespace engine

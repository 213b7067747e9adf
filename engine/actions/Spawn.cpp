/*
 * Runs retained actions side by side on one shared clock. Progress becomes seconds in update(),
 * and updateAtTime() passes that same time to each action still running, ending those whose
 * duration is reached. The per-action flags keep an ended action from being updated or stopped
 * again until startWithTarget() clears them.
 */
#include "actions/Spawn.h"

#include "base/Log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteAction*> actions) {
    return create(std::vector<FiniteAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->initWithActions(actions);
    spawn->autorelease();
    return spawn;
}

void Spawn::initWithActions(const std::vector<FiniteAction*>& actions) {
    // Stays 0 when the list is empty, giving a spawn without duration.
    float longest = 0.0f;
    for (FiniteAction* action : actions) {
        if (!ENGINE_ASSERT(action, "a spawn's action must not be null")) {
            continue;
        }
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    ended_.assign(actions_.size(), false);
    initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteAction* action : actions_) {
        action->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    ended_.assign(actions_.size(), false);
    for (FiniteAction* action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Actions that ended by themselves were already stopped in updateAtTime().
        if (!ended_[i]) {
            actions_[i]->stop();
            ended_[i] = true;
        }
    }
    TimedAction::stop();
}

void Spawn::update(float t) {
    updateAtTime(t >= 1.0f ? static_cast<double>(duration_) : t * static_cast<double>(duration_));
}

void Spawn::updateAtTime(double time) {
    bool atEnd = reachesEnd(time);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (ended_[i]) {
            continue;
        }
        FiniteAction* action = actions_[i];
        // With durations 1 and 3 at time 1.2, the first gets its final update at 1 and stops,
        // while the second is updated at 1.2.
        if (!atEnd && !action->reachesEnd(time)) {
            action->updateAtTime(time);
        } else {
            action->updateAtTime(action->getDuration());
            // The final update may have led to stop() on this spawn, which already stops the
            // running actions and sets their flags; stopping here again would be a second stop.
            if (target_) {
                action->stop();
                ended_[i] = true;
            }
        }
        // Stopped from inside that action (a call that stops its node's actions): nothing more runs.
        if (!target_) {
            return;
        }
    }
}

} // namespace engine

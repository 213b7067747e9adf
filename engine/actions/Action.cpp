/*
 * Starting records the target, stepping turns summed time into progress, and stopping clears only
 * the current target, so the original one stays readable.
 */
#include "actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

void FiniteAction::updateAtTime(double time) {
    // Near the end progress snaps to 1, which also keeps a zero duration from reaching the
    // division.
    update(reachesEnd(time) ? 1.0f : static_cast<float>(std::clamp(time / duration_, 0.0, 1.0)));
}

bool TimedAction::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0.0;
    started_ = false;
    return true;
}

bool TimedAction::isDone() const {
    // Without started_, an action of zero duration would count as done before its first step.
    return started_ && reachesEnd(elapsed_);
}

void TimedAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    elapsed_ = 0.0;
    started_ = false;
}

void TimedAction::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    // A zero duration finishes in its first step.
    updateAtTime(elapsed_);
}

void InstantAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float /*dt*/) {
    done_ = true;
    update(1.0f);
}

} // namespace engine

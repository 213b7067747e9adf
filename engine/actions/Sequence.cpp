/*
 * Plays retained actions back to back by moving a cursor over their start offsets. Progress
 * becomes seconds in update(), and updateAtTime() starts the current part, hands it its local
 * time, or ends it and moves on within the same call. The cursor and its started flag persist
 * between steps, so startWithTarget() must reset them before each run.
 */
#include "actions/Sequence.h"

#include "base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) {
    return create(std::vector<FiniteAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->initWithActions(actions);
    sequence->autorelease();
    return sequence;
}

void Sequence::initWithActions(const std::vector<FiniteAction*>& actions) {
    double total = 0.0;
    for (FiniteAction* action : actions) {
        if (!ENGINE_ASSERT(action, "a sequence's action must not be null")) {
            continue;
        }
        action->retain();
        // Durations 1, 0 and 2 give starts 0, 1 and 1, and a total of 3.
        parts_.push_back({action, total});
        total += action->getDuration();
    }
    initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (const Part& part : parts_) {
        part.action->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteAction*> copies;
    copies.reserve(parts_.size());
    for (const Part& part : parts_) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    current_ = 0;
    // No part starts here: each starts at its turn, and so captures the state the earlier parts
    // left on the target.
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier parts were stopped as they ended and later ones never started, so only the current
    // one may need stopping.
    if (current_ < parts_.size() && currentStarted_) {
        parts_[current_].action->stop();
    }
    currentStarted_ = false;
    TimedAction::stop();
}

void Sequence::update(float t) {
    updateAtTime(t >= 1.0f ? static_cast<double>(duration_) : t * static_cast<double>(duration_));
}

void Sequence::updateAtTime(double time) {
    // The whole sequence ends once its time reaches the end, whatever the rounding of the parts' sums.
    bool atEnd = reachesEnd(time);
    while (current_ < parts_.size()) {
        FiniteAction* action = parts_[current_].action;
        double local = time - parts_[current_].start;
        if (!currentStarted_) {
            if (local < -kTimeEpsilon && !atEnd) {
                return;
            }
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // At the end of the sequence each remaining part is still started, finished and stopped in
        // order, so none is skipped by a long step.
        if (!atEnd && !action->reachesEnd(local)) {
            action->updateAtTime(local);
            return;
        }
        action->updateAtTime(action->getDuration());
        // Stopped from inside that action (a call that stops its node's actions): nothing more runs.
        if (!target_) {
            return;
        }
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

} // namespace engine

/*
 * Replays one retained action by turning progress into seconds and walking through as many rounds
 * as that time covers. The count of ended rounds carries over between updates, so
 * startWithTarget() must reset it before a new run.
 */
#include "actions/Repeat.h"

#include "base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteAction* action, unsigned int times) {
    if (!ENGINE_ASSERT(action, "the repeated action must not be null")) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    assignRetained(repeat->inner_, action);
    repeat->times_ = times;
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    ended_ = 0;
    // With zero times the inner action is never started, and the loop in updateAtTime() never
    // touches it either.
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (ended_ < times_) {
        inner_->stop();
        // Counting all rounds as ended keeps a second stop() from reaching the inner action again.
        ended_ = times_;
    }
    TimedAction::stop();
}

void Repeat::update(float t) {
    updateAtTime(t >= 1.0f ? static_cast<double>(duration_) : t * static_cast<double>(duration_));
}

void Repeat::updateAtTime(double time) {
    bool atEnd = reachesEnd(time);
    double round = inner_->getDuration();
    while (ended_ < times_) {
        // With 2-second rounds, one ended and time 4.5, local 2.5 ends the second round and 0.5
        // goes to the third.
        double local = time - round * ended_;
        if (!atEnd && !inner_->reachesEnd(local)) {
            inner_->updateAtTime(local);
            return;
        }
        inner_->updateAtTime(round);
        // Stopped from inside the round (a call that stops its node's actions): nothing more runs.
        if (!target_) {
            return;
        }
        inner_->stop();
        ++ended_;
        if (ended_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
}

} // namespace engine

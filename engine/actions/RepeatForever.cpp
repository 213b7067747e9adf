#include "actions/RepeatForever.h"

#include "base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(TimedAction* action) {
    if (!ENGINE_ASSERT(action, "the repeated action must not be null")) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    assignRetained(repeat->inner_, action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    TimedAction::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Stopped from inside the round (a call that stops its node's actions): nothing more runs.
    while (target_ && inner_->isDone()) {
        // May be a hair below zero when the round ended within kTimeEpsilon of its end; keeping the sign
        // keeps the rounds on their period.
        double overflow = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= kTimeEpsilon) {
            return;
        }
        inner_->step(static_cast<float>(overflow));
    }
}

} // namespace engine

/*
 * Passes start, stop and progress on to the retained inner action, whose duration the wrapper
 * copies. initWithAction() has to succeed before any of these calls, since they all go through
 * inner_.
 */
#include "actions/ActionEase.h"

#include "base/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (inner_) {
        inner_->release();
    }
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!ENGINE_ASSERT(action, "the eased action must not be null")) {
        return false;
    }
    assignRetained(inner_, action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

} // namespace engine

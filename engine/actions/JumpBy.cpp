/*
 * Moves a node along hops by adding jumpOffset to a start position that is corrected on each
 * update.
 */
#include "actions/JumpBy.h"

#include "actions/JumpOffset.h"
#include "scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = jumps;
    action->autorelease();
    return action;
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getPosition();
    // Must equal start_ before the first update, or that update would take the difference for an
    // outside move.
    previous_ = start_;
}

void JumpBy::update(float t) {
    // If something else moved the node 5 to the right since the last update, the whole remaining
    // path shifts by 5.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + jumpOffset(delta_, height_, jumps_, t);
    target_->setPosition(previous_);
}

} // namespace engine

/*
 * Hops a node to a fixed end point, recomputing the path on each update from the position captured
 * at the start, so a position set meanwhile by other code is overwritten.
 */
#include "actions/JumpTo.h"

#include "actions/JumpOffset.h"
#include "scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->height_ = height;
    action->jumps_ = jumps;
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    // Setting the end as given keeps rounding in start + (end - start) from leaving the node off
    // it.
    target_->setPosition(t == 1.0f ? end_ : start_ + jumpOffset(end_ - start_, height_, jumps_, t));
}

} // namespace engine

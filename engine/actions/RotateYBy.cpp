/*
 * Turns a node's Y rotation by a fixed angle from the value captured at the start; from 0 with
 * delta -360, a quarter of the way gives -90.
 */
#include "actions/RotateYBy.h"

#include "scene/Node.h"

namespace engine {

RotateYBy* RotateYBy::create(float duration, float degrees) {
    auto* action = new RotateYBy();
    action->initWithDuration(duration);
    action->delta_ = degrees;
    action->autorelease();
    return action;
}

RotateYBy* RotateYBy::clone() const {
    return create(duration_, delta_);
}

void RotateYBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getRotationY();
}

void RotateYBy::update(float t) {
    target_->setRotationY(start_ + delta_ * t);
}

} // namespace engine

#include "actions/RotateTo.h"

#include "scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getRotation();
    // The shortest turn, in (-180, 180].
    float delta = std::fmod(end_ - start_, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    delta_ = delta;
}

void RotateTo::update(float t) {
    // The end angle itself, which may differ from start + delta by whole turns.
    target_->setRotation(t == 1.0f ? end_ : start_ + delta_ * t);
}

} // namespace engine

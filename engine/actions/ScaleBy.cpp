/*
 * Scales a node by interpolating each axis between the scale captured at the start and that scale
 * times its factor. A repeated run therefore compounds, because each start captures the scale left
 * by the last.
 */
#include "actions/ScaleBy.h"

#include "scene/Node.h"

#include <cmath>

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    // From scale 2 with factor 1.5 the end is 3, and halfway gives 2.5.
    target_->setScale(std::lerp(startX_, startX_ * factorX_, t), std::lerp(startY_, startY_ * factorY_, t));
}

} // namespace engine

/*
 * Scales a node to fixed end values by interpolating each axis on its own from the scale captured
 * at the start. Only the end values and duration go into a clone, which captures its own start
 * when it runs.
 */
#include "actions/ScaleTo.h"

#include "scene/Node.h"

#include <cmath>

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    action->autorelease();
    return action;
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // std::lerp is exact at both ends.
    target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

} // namespace engine

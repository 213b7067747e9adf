#include "actions/MoveTo.h"

#include "scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // The end is set as given rather than interpolated, which could round off it; eased progress past 1
    // (back, elastic) carries on along the line.
    target_->setPosition(t == 1.0f ? end_ : start_.lerp(end_, t));
}

} // namespace engine

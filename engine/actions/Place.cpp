/*
 * Puts the target at a stored position; progress is ignored, so nothing has to be captured at the
 * start.
 */
#include "actions/Place.h"

#include "scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float /*t*/) {
    target_->setPosition(position_);
}

} // namespace engine

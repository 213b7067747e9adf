/*
 * Interpolates opacity between a value read at start and a fixed end.
 */
#include "actions/FadeTo.h"

#include "scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithOpacity(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithOpacity(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Read here and not in create, so a clone or a later run starts from the opacity the node has
    // then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Eased progress may leave [0, 1] (back, elastic); opacity stops at its limits.
    float opacity =
        std::clamp(std::lerp(static_cast<float>(start_), static_cast<float>(end_), t), 0.0f, 255.0f);
    // Rounds where a bare cast would truncate: halfway from 0 to 255 is 127.5, stored as 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

} // namespace engine

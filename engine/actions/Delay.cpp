/*
 * Builds autoreleased waits whose duration is all that a clone needs.
 */
#include "actions/Delay.h"

namespace engine {

Delay* Delay::create(float duration) {
    auto* action = new Delay();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

Delay* Delay::clone() const {
    return create(duration_);
}

} // namespace engine

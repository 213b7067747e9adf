/*
 * Presets FadeTo with an end opacity of 0, so only the duration needs cloning.
 */
#include "actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithOpacity(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

} // namespace engine

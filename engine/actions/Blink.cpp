/*
 * Saves the node's visibility on start, switches it according to progress, and puts the saved
 * value back at the end.
 */
#include "actions/Blink.h"

#include "scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->times_ = std::max(times, 1);
    action->autorelease();
    return action;
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

void Blink::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Restored before the base call, which clears target_; a second stop() then finds no target
    // and changes nothing.
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    TimedAction::stop();
}

void Blink::update(float t) {
    // With two blinks t = 1 gives 2.0, whose fraction 0 would mean hidden, so the end is handled
    // apart.
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    float blinks = t * static_cast<float>(times_);
    target_->setVisible(blinks - std::floor(blinks) >= 0.5f);
}

} // namespace engine

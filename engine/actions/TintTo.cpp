/*
 * Blends a node's colour channel by channel from the one captured at the start to a given end
 * colour, with each channel clamped and rounded separately.
 */
#include "actions/TintTo.h"

#include "scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Eased progress may leave [0, 1] (back, elastic); a channel stops at its limits.
std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, float t) {
    // From 0 to 255 at t = 1.1 the value is about 280.5; unclamped, it would wrap to a dark value
    // in the 8-bit cast.
    float value = std::clamp(std::lerp(static_cast<float>(from), static_cast<float>(to), t), 0.0f, 255.0f);
    // Rounds to the nearest step, so 127.5 becomes 128 where a plain cast would give 127.
    return static_cast<std::uint8_t>(std::lround(value));
}

} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->end_ = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(
        {mixChannel(start_.r, end_.r, t), mixChannel(start_.g, end_.g, t), mixChannel(start_.b, end_.b, t)});
}

} // namespace engine

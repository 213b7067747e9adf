/*
 * Defines the shared constants and the operations that are not inline.
 */
#include "base/Vec2.h"

namespace engine {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

Vec2 Vec2::normalized() const {
    float len = length();
    return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
}

Vec2 Vec2::rotated(float radians) const {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
}

// Each axis is checked on its own, so the diagonal distance may exceed the tolerance.
bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

} // namespace engine

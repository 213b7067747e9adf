// Size: a width and a height, in points.
#pragma once

#include "base/Vec2.h"

namespace engine {

// Plain value type whose arithmetic works on width and height separately and returns a new Size.
// Nothing clamps the results, so a subtraction can leave negative extents.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Compares floats exactly, without a tolerance, so sizes that differ by rounding are unequal.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Vec2 toVec2() const { return {width, height}; }

    static const Size ZERO;
};

// Defined here because Size must be complete before a constant of its own type can be built.
inline constexpr Size Size::ZERO{0.0f, 0.0f};

} // namespace engine

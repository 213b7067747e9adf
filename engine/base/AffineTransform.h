// AffineTransform: a 2D affine map  x' = a·x + c·y + tx,  y' = b·x + d·y + ty.
#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"

#include <bit>
#include <cstdint>

namespace engine {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed corners.
    Rect apply(const Rect& r) const;
    // this after `other`: apply(concat(other)) == other.apply(this.apply(p)).
    constexpr AffineTransform concat(const AffineTransform& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    // The inverse map; the identity when the map is not invertible.
    AffineTransform inverted() const;
    AffineTransform translated(float x, float y) const;
    AffineTransform scaled(float sx, float sy) const;
    AffineTransform rotated(float radians) const;
    bool operator==(const AffineTransform& o) const = default;
    // b and c are zero (either sign): the map scales and moves without turning or shearing. NaN in either
    // counts as turned. One integer test.
    bool isUnturned() const {
        return ((std::bit_cast<std::uint32_t>(b) | std::bit_cast<std::uint32_t>(c)) << 1) == 0;
    }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace engine

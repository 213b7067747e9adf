/*
 * Computes bounding boxes, inverses and chained steps for 2D affine maps; each method returns a
 * new value and leaves its map unchanged.
 */
#include "base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since after a turn any of them can be the extreme one.
    Vec2 p0 = apply(Vec2(r.getMinX(), r.getMinY()));
    Vec2 p1 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p2 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p3 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0.0f) {
        return IDENTITY;
    }
    // Scale 2 by 4 with offset (6, 8) has determinant 8 and inverts to scale 0.5 by 0.25 with
    // offset (-3, -2).
    float inv = 1.0f / det;
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

AffineTransform AffineTransform::translated(float x, float y) const {
    // The step acts on points before this map does, so it runs through a to d; scaling and
    // rotating therefore keep tx and ty.
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
}

AffineTransform AffineTransform::rotated(float radians) const {
    float s = std::sin(radians);
    float co = std::cos(radians);
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

} // namespace engine

/*
 * Combines two rectangles by comparing their edges, then converts the chosen edges back to an
 * origin and size.
 */
#include "base/Rect.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts: ZERO united with {10, 10, 5, 5} gives {0, 0, 15, 15}.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& r) const {
    // Without this test, separate rectangles would yield a negative size.
    if (!intersectsRect(r)) {
        return Rect::ZERO;
    }
    float minX = std::max(getMinX(), r.getMinX());
    float minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX());
    float maxY = std::min(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine

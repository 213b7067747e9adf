#include "actions/JumpOffset.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 jumpOffset(const Vec2& delta, float height, int jumps, float t) {
    float hops = static_cast<float>(std::max(jumps, 1)) * t;
    float phase = hops - std::floor(hops);
    // A parabola through 0 at both ends of a hop, peaking at `height` half way.
    float lift = height * 4.0f * phase * (1.0f - phase);
    return {delta.x * t, delta.y * t + lift};
}

} // namespace engine

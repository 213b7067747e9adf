// BonePose: where a bone stands in its parent bone's space (offset, clockwise rotation in degrees, scale)
// and how opaque it is, with the straight-line blend between two poses that the player tweens with.
#pragma once

namespace engine {

struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // 0 (transparent) to 255 (opaque).
    float opacity = 255.0f;

    // This pose at t = 0, `to` at t = 1; every field moves in a straight line, rotation included.
    constexpr BonePose lerp(const BonePose& to, float t) const {
        return {x + (to.x - x) * t,
                y + (to.y - y) * t,
                rotation + (to.rotation - rotation) * t,
                scaleX + (to.scaleX - scaleX) * t,
                scaleY + (to.scaleY - scaleY) * t,
                opacity + (to.opacity - opacity) * t};
    }
    constexpr bool operator==(const BonePose&) const = default;
};

} // namespace engine

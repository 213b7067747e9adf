// PhotoCheck: what a saved photo shows, measured against pictures it must hold: the watermark in its lower
// right corner as the watermark picture has it, and a part of the screen as it was when the photo was
// taken. Pictures are compared pixel by pixel within a small tolerance per colour channel.
// Uses: engine/render (Bitmap).
#pragma once

#include "base/Rect.h"
#include "render/Bitmap.h"

namespace desktop {

class PhotoCheck {
public:
    // Largest difference per channel of two pixels that count as the same.
    static constexpr int kWatermarkTolerance = 3;

    struct WatermarkMatch {
        int opaque = 0;   // opaque pixels of the watermark picture
        int matching = 0; // of those, the ones the photo shows unchanged in its lower right corner
    };
    static WatermarkMatch matchWatermark(const engine::Bitmap& photo, const engine::Bitmap& watermark);

    // The share (0 to 1) of the pixels inside `box` (design points of 640 x 1066 from the lower left) that
    // the two pictures show alike within `tolerance`; each picture is sampled at its own scale.
    static double sameShare(const engine::Bitmap& a, const engine::Bitmap& b, const engine::Rect& box,
                            int tolerance);
};

} // namespace desktop

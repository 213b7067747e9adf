/*
 * Measures a photo in two ways: by counting the watermark's opaque pixels found again in the lower
 * right corner, and by the share of sample points at which two pictures agree inside a box. Both
 * rest on the same per-channel comparison, which leaves alpha out. The corner match works pixel
 * for pixel without scaling, while the box comparison goes through design coordinates, so its two
 * pictures may differ in size.
 */
#include "PhotoCheck.h"

#include <algorithm>
#include <cstdlib>

namespace desktop {

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1066.0f;

bool Alike(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The pixel of `picture` at a design point, rows counted from the top.
engine::Color4B At(const engine::Bitmap& picture, float x, float y) {
    // Clamping keeps a point on or past the edge inside the picture: at width 320, x = 640 gives
    // column 320, which becomes 319.
    const int column = std::clamp(static_cast<int>(x / kDesignWidth * static_cast<float>(picture.getWidth())),
                                  0, picture.getWidth() - 1);
    // Design y grows upward and rows grow downward, hence the flip: at height 533, y = 0 reads row
    // 532, the bottom one.
    const int row =
        std::clamp(picture.getHeight() - 1 -
                       static_cast<int>(y / kDesignHeight * static_cast<float>(picture.getHeight())),
                   0, picture.getHeight() - 1);
    return picture.getPixel(column, row);
}

} // namespace

PhotoCheck::WatermarkMatch PhotoCheck::matchWatermark(const engine::Bitmap& photo,
                                                      const engine::Bitmap& watermark) {
    WatermarkMatch match;
    const int left = photo.getWidth() - watermark.getWidth();
    const int top = photo.getHeight() - watermark.getHeight();
    for (int y = 0; y < watermark.getHeight(); ++y) {
        for (int x = 0; x < watermark.getWidth(); ++x) {
            const engine::Color4B want = watermark.getPixel(x, y);
            if (want.a != 255) {
                continue;
            }
            ++match.opaque;
            // Where the watermark is larger than the photo, `left` or `top` is negative; the
            // pixels that fall outside count as opaque but not as matching, and getPixel is not
            // asked for them.
            if (left + x >= 0 && top + y >= 0 &&
                Alike(photo.getPixel(left + x, top + y), want, kWatermarkTolerance)) {
                ++match.matching;
            }
        }
    }
    return match;
}

double PhotoCheck::sameShare(const engine::Bitmap& a, const engine::Bitmap& b, const engine::Rect& box,
                             int tolerance) {
    int alike = 0;
    int all = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1.0f) {
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1.0f) {
            ++all;
            alike += Alike(At(a, x, y), At(b, x, y), tolerance) ? 1 : 0;
        }
    }
    // A box without area yields no samples and counts as 0, not as full agreement.
    return all ? static_cast<double>(alike) / all : 0.0;
}

} // namespace desktop

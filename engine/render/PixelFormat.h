// PixelFormat: how the pixels of a picture or a texture are laid out in memory.
#pragma once

#include <cstddef>

namespace engine {

enum class PixelFormat {
    Rgba8888 = 0, // four bytes a pixel: red, green, blue, alpha
    Rgb565 = 1,   // two bytes a pixel, native order: red in the top 5 bits, green 6, blue 5; opaque
    Dxt1 = 2,     // S3TC blocks of 4 x 4 pixels, 8 bytes each (two 565 colours, 2-bit indices); opaque
    Dxt5 = 3,     // S3TC blocks of 4 x 4 pixels, 16 bytes each (an alpha block, then a colour block)
    Astc4x4 = 4,  // ASTC LDR blocks of 4 x 4 pixels, 16 bytes each
};

inline bool isBlockCompressed(PixelFormat format) {
    return format == PixelFormat::Dxt1 || format == PixelFormat::Dxt5 || format == PixelFormat::Astc4x4;
}

inline bool isS3tc(PixelFormat format) {
    return format == PixelFormat::Dxt1 || format == PixelFormat::Dxt5;
}

// Bytes of a picture of width x height pixels in `format` (whole blocks for the compressed ones).
inline std::size_t pixelBytes(PixelFormat format, int width, int height) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    switch (format) {
    case PixelFormat::Rgb565:
        return w * h * 2;
    case PixelFormat::Dxt1:
        return (w + 3) / 4 * ((h + 3) / 4) * 8;
    case PixelFormat::Dxt5:
    case PixelFormat::Astc4x4:
        return (w + 3) / 4 * ((h + 3) / 4) * 16;
    case PixelFormat::Rgba8888:
        break;
    }
    return w * h * 4;
}

} // namespace engine

// PixelFormat: how the pixels of a picture or a texture are laid out in memory.
#pragma once

#include <cstddef>

namespace engine {

enum class PixelFormat {
    Rgba8888 = 0, // four bytes a pixel: red, green, blue, alpha
    Rgb565 = 1,   // two bytes a pixel, native order: red in the top 5 bits, green 6, blue 5; opaque
};

inline std::size_t bytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgb565 ? 2 : 4;
}

} // namespace engine

// BlockCompression: pictures as S3TC blocks of 4 x 4 pixels, the form in which a GL that reports
// GL_EXT_texture_compression_s3tc keeps a texture in an eighth (opaque, DXT1) or a quarter (with alpha,
// DXT5) of the memory of RGBA 8888. Encoding goes through stb_dxt; every block is decoded back at once, the
// way the GL samples it, and compared with its source, so that the asset build keeps the blocks only where
// the picture looks the same; `compare` measures blocks decoded elsewhere (ASTC) the same way. Sides must
// be multiples of 4 (the texture keeps the picture's size).
// Depends on: render/PixelFormat.
#pragma once

#include "render/PixelFormat.h"

#include <cstdint>

namespace engine {

class BlockCompression {
public:
    // How far decoded blocks are from the picture, in levels of 255, over its visible blocks (those with
    // any alpha; every block of an opaque picture).
    struct Error {
        // Peak signal-to-noise ratio over every channel of the visible blocks (99 when exact).
        double psnr = 99.0;
        // The largest root-mean-square error of one 4 x 4 block in one channel.
        double worstBlock = 0.0;
        // The largest mean error (signed, taken as its size) of one 4 x 4 block in one channel: a tint,
        // or on a smooth gradient the steps between blocks that show as bands.
        double worstShift = 0.0;
    };

    // Whether a picture of this size can become blocks.
    static bool fits(int width, int height) {
        return width > 0 && height > 0 && width % 4 == 0 && height % 4 == 0;
    }

    // Encodes `pixels` (top row first; `channels` 3 for RGB 888 into Dxt1, 4 for premultiplied RGBA 8888
    // into Dxt5) into `out` (blockBytes(format, width, height) bytes) and measures the error.
    static Error encode(const std::uint8_t* pixels, int channels, int width, int height, PixelFormat format,
                        std::uint8_t* out);
    // How far `decoded` (RGBA 8888, top row first) is from `pixels` (as for encode), in the same measure.
    static Error compare(const std::uint8_t* pixels, int channels, const std::uint8_t* decoded, int width,
                         int height);
    // The 16 pixels (RGBA 8888, rows of 4) of one S3TC block as the GL decodes it.
    static void decodeBlock(const std::uint8_t* block, PixelFormat format, std::uint8_t* rgba);
};

} // namespace engine

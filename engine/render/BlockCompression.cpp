/*
 * Turns squares of 4 x 4 pixels into S3TC blocks through stb_dxt and measures the loss by decoding
 * in software. encode and compare make the same walk, left to right and top row first: a square is
 * gathered as RGBA, set against its decoded counterpart and added to an ErrorSum, which gives one
 * Error at the end. encode gets the counterpart from the block it has just written, compare
 * gathers it from a picture already decoded.
 */
#include "render/BlockCompression.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

namespace engine {

namespace {

// A 565 colour widened to 8 bits a channel by repeating its top bits, as the GL does.
void widen(unsigned value, std::uint8_t* rgb) {
    const unsigned r = value >> 11;
    const unsigned g = (value >> 5) & 63;
    const unsigned b = value & 31;
    // Repeating the top bits makes full intensity reach 255: red 31 gives 248 | 7 = 255, where the
    // shift alone would stop at 248.
    rgb[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
    rgb[1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
    rgb[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
}

// The colour half of a block (8 bytes) into the colours of 16 RGBA pixels; `fourColours` for DXT5's
// colour block, which never takes the three-colour mode.
void decodeColours(const std::uint8_t* block, bool fourColours, std::uint8_t* rgba) {
    const unsigned c0 = block[0] | (block[1] << 8);
    const unsigned c1 = block[2] | (block[3] << 8);
    std::uint8_t palette[4][3];
    widen(c0, palette[0]);
    widen(c1, palette[1]);
    for (int c = 0; c < 3; ++c) {
        const unsigned a = palette[0][c];
        const unsigned b = palette[1][c];
        // The order of the two raw 565 values selects the mode. With channel values 255 and 0,
        // four colours add 170 and 85; the other mode adds the midpoint 127 and black.
        if (fourColours || c0 > c1) {
            palette[2][c] = static_cast<std::uint8_t>((2 * a + b) / 3);
            palette[3][c] = static_cast<std::uint8_t>((a + 2 * b) / 3);
        } else {
            palette[2][c] = static_cast<std::uint8_t>((a + b) / 2);
            palette[3][c] = 0;
        }
    }
    // Two bits a pixel, the first pixel lowest. The last byte is widened before its shift because
    // a set top bit would otherwise land in the sign bit of an int.
    const std::uint32_t indices =
        block[4] | (block[5] << 8) | (block[6] << 16) | (std::uint32_t{block[7]} << 24);
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* colour = palette[(indices >> (2 * i)) & 3];
        // Three bytes only: the alpha that decodeAlpha has already written for a DXT5 block must
        // survive.
        std::memcpy(rgba + i * 4, colour, 3);
    }
}

// The alpha half of a DXT5 block (8 bytes) into the alphas of 16 RGBA pixels.
void decodeAlpha(const std::uint8_t* block, std::uint8_t* rgba) {
    const unsigned a0 = block[0];
    const unsigned a1 = block[1];
    unsigned levels[8] = {a0, a1};
    // As with the colours, the order of the end points picks the mode: 255 and 0 give six steps
    // between them (218 first), while 0 and 255 give four (51, 102, 153, 204) plus fixed 0 and
    // 255.
    if (a0 > a1) {
        for (unsigned i = 1; i < 7; ++i) {
            levels[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        }
    } else {
        for (unsigned i = 1; i < 5; ++i) {
            levels[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        }
        levels[6] = 0;
        levels[7] = 255;
    }
    // The 3-bit indices cross byte borders (the third pixel takes bits 6 to 8), so all 48 bits are
    // joined before any is read.
    std::uint64_t indices = 0;
    for (int i = 0; i < 6; ++i) {
        indices |= std::uint64_t{block[2 + i]} << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(levels[(indices >> (3 * i)) & 7]);
    }
}

} // namespace

void BlockCompression::decodeBlock(const std::uint8_t* block, PixelFormat format, std::uint8_t* rgba) {
    if (format == PixelFormat::Dxt5) {
        decodeAlpha(block, rgba);
        decodeColours(block + 8, true, rgba);
        return;
    }
    decodeColours(block, false, rgba);
    for (int i = 0; i < 16; ++i) {
        rgba[i * 4 + 3] = 255;
    }
}

namespace {

// The block at (bx, by) of `pixels` (`channels` 3 or 4) as RGBA rows of 4; whether any of it shows.
bool gatherBlock(const std::uint8_t* pixels, int channels, int width, int bx, int by, std::uint8_t* out) {
    bool shown = channels == 3;
    for (int y = 0; y < 4; ++y) {
        // Four whole rows and columns are read with no clamping at the edges, so sides that are
        // not multiples of 4 would run past the picture.
        const std::uint8_t* row =
            pixels + (static_cast<std::size_t>(by + y) * width + bx) * static_cast<std::size_t>(channels);
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = out + (y * 4 + x) * 4;
            std::memcpy(p, row + x * channels, 3);
            p[3] = channels == 4 ? row[x * channels + 3] : 255;
            shown = shown || p[3] != 0;
        }
    }
    return shown;
}

// The error of decoded blocks against their sources, summed over the visible blocks.
class ErrorSum {
public:
    explicit ErrorSum(int compared)
        : compared_(compared) {}

    void add(const std::uint8_t* source, const std::uint8_t* decoded) {
        ++visible_;
        for (int c = 0; c < compared_; ++c) {
            double sum = 0;
            double shift = 0;
            for (int i = 0; i < 16; ++i) {
                const double d =
                    static_cast<double>(decoded[i * 4 + c]) - static_cast<double>(source[i * 4 + c]);
                // Squares and signed differences tell noise from tint: 16 pixels all 2 too bright
                // give an RMS of 2 and a shift of 2, but half of them 2 too dark give an RMS of 2
                // and a shift of 0.
                sum += d * d;
                shift += d;
            }
            squares_ += sum;
            worst_ = std::max(worst_, std::sqrt(sum / 16.0));
            worstShift_ = std::max(worstShift_, std::abs(shift) / 16.0);
        }
    }

    BlockCompression::Error result() const {
        BlockCompression::Error error;
        error.worstBlock = worst_;
        error.worstShift = worstShift_;
        // With no visible block, or an exact match, the default PSNR stays, which avoids dividing
        // by zero. A mean squared error of 1 gives about 48.1 dB.
        if (visible_ > 0 && squares_ > 0) {
            const double mean = squares_ / (static_cast<double>(visible_) * 16.0 * compared_);
            error.psnr = 10.0 * std::log10(255.0 * 255.0 / mean);
        }
        return error;
    }

private:
    int compared_;
    double squares_ = 0;
    double worst_ = 0;
    double worstShift_ = 0;
    std::size_t visible_ = 0;
};

} // namespace

BlockCompression::Error BlockCompression::encode(const std::uint8_t* pixels, int channels, int width,
                                                 int height, PixelFormat format, std::uint8_t* out) {
    const bool alpha = format == PixelFormat::Dxt5;
    const std::size_t blockSize = alpha ? 16 : 8;
    ErrorSum sum(alpha ? 4 : 3);
    std::uint8_t source[64];
    std::uint8_t decoded[64];
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4) {
            const bool shown = gatherBlock(pixels, channels, width, bx, by, source);
            stb_compress_dxt_block(out, source, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
            // A fully transparent DXT5 block is still written, to keep the blocks in step, but its
            // colours never show and so do not count.
            if (shown || !alpha) {
                decodeBlock(out, format, decoded);
                sum.add(source, decoded);
            }
            out += blockSize;
        }
    }
    return sum.result();
}

BlockCompression::Error BlockCompression::compare(const std::uint8_t* pixels, int channels,
                                                  const std::uint8_t* decoded, int width, int height) {
    ErrorSum sum(channels);
    std::uint8_t source[64];
    std::uint8_t back[64];
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4) {
            const bool shown = gatherBlock(pixels, channels, width, bx, by, source);
            gatherBlock(decoded, 4, width, bx, by, back);
            // Visibility comes from the source picture alone; the result for the decoded one is
            // ignored.
            if (shown) {
                sum.add(source, back);
            }
        }
    }
    return sum.result();
}

} // namespace engine

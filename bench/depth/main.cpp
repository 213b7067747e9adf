// depth: how far the 16-bit textures of the shipped pictures without alpha are from their full colours.
// Every shipped JPEG and every PNG without alpha is decoded by the engine's Bitmap twice, as RGBA 8888
// (the reference) and as the dithered RGB 565 the texture library makes of it, and the 565 pixels are
// compared with the 8888 ones: the peak signal-to-noise ratio, and the worst mean error of an 8 x 8 block
// in any channel (what the eye sees as bands or a tint). The same figures for plain rounding to 565
// (no dither) show what the dither is for. It also times both decodes of the set. Then, for every shipped
// picture whose sides are multiples of 4, the S3TC blocks a GL that keeps them gets (DXT1 without alpha,
// DXT5 premultiplied with it): the figures Bitmap's gate reads (the peak signal-to-noise ratio over the
// visible blocks, the worst root-mean-square error of a 4 x 4 block) and the worst mean shift of a block,
// with the time to encode each.
//
//   build/default/bench/depth/depth
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/BlockCompression.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Error {
    double psnr = 0;
    double worstBlock = 0;
};

// The 565 value nearest to an 8-bit channel, widened back as GL samples it.
int rounded(int value, int levels) {
    const int step = (value * levels + 127) / 255;
    return (step * 255 + levels / 2) / levels;
}

// `shown(x, y, c)`: channel c of the compared picture's pixel; the reference is `full`.
template <typename Shown>
Error compare(const engine::Bitmap& full, Shown shown) {
    const int width = full.getWidth();
    const int height = full.getHeight();
    double squares = 0;
    double worst = 0;
    for (int by = 0; by + 8 <= height; by += 8) {
        for (int bx = 0; bx + 8 <= width; bx += 8) {
            double sums[3] = {};
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    const engine::Color4B reference = full.getPixel(x, y);
                    const int wanted[3] = {reference.r, reference.g, reference.b};
                    for (int c = 0; c < 3; ++c) {
                        const double difference = shown(x, y, c) - wanted[c];
                        sums[c] += difference;
                        squares += difference * difference;
                    }
                }
            }
            for (double sum : sums) {
                worst = std::max(worst, std::abs(sum) / 64.0);
            }
        }
    }
    const double mean = squares / (3.0 * (width / 8 * 8) * (height / 8 * 8));
    return {mean > 0 ? 10.0 * std::log10(255.0 * 255.0 / mean) : 99.0, worst};
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Every shipped picture whose sides are multiples of 4 as S3TC blocks (DXT1 without alpha, DXT5 with it,
// premultiplied): the error the texture library's gate reads, and the time to encode.
void printBlockErrors(const std::vector<std::string>& names) {
    std::printf("blocks: shipped pictures as S3TC blocks against RGBA 8888 (premultiplied)\n");
    std::printf("  %-44s %6s %10s %12s %12s %10s\n", "picture", "form", "dB", "worst rms", "worst shift",
                "encode ms");
    double totalMs = 0;
    for (const std::string& path : names) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        engine::Bitmap* reduced = engine::Bitmap::create();
        engine::Bitmap* full = engine::Bitmap::create();
        if (!reduced->initWithImageData(bytes.data(), bytes.size(), path, engine::Bitmap::Storage::Reduced) ||
            !full->initWithImageData(bytes.data(), bytes.size(), path, engine::Bitmap::Storage::Full) ||
            !engine::BlockCompression::fits(full->getWidth(), full->getHeight())) {
            continue;
        }
        const bool opaque = reduced->getPixelFormat() == engine::PixelFormat::Rgb565;
        const engine::PixelFormat form = opaque ? engine::PixelFormat::Dxt1 : engine::PixelFormat::Dxt5;
        std::vector<std::uint8_t> blocks(engine::pixelBytes(form, full->getWidth(), full->getHeight()));
        const auto started = std::chrono::steady_clock::now();
        const engine::BlockCompression::Error error = engine::BlockCompression::encode(
            full->getData(), 4, full->getWidth(), full->getHeight(), form, blocks.data());
        const double ms = millisecondsSince(started);
        totalMs += ms;
        std::printf("  %-44s %6s %10.1f %12.2f %12.2f %10.1f\n",
                    std::filesystem::relative(path, VANTREL_ASSET_DIR).string().c_str(),
                    opaque ? "DXT1" : "DXT5", error.psnr, error.worstBlock, error.worstShift, ms);
        engine::AutoreleasePool::framePool().clear();
    }
    std::printf("  encoding these: %.1f ms\n", totalMs);
}

} // namespace

int main() {
    std::printf("depth: shipped pictures without alpha as dithered RGB 565 against RGBA 8888\n");
    std::printf("  %-44s %10s %12s %12s %12s\n", "picture", "565 dB", "565 block", "round dB", "round block");
    double fullMs = 0;
    double reducedMs = 0;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VANTREL_ASSET_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg")) {
            names.push_back(entry.path().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& path : names) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        auto started = std::chrono::steady_clock::now();
        engine::Bitmap* reduced = engine::Bitmap::create();
        const bool reducedOk =
            reduced->initWithImageData(bytes.data(), bytes.size(), path, engine::Bitmap::Storage::Reduced);
        const double reducedTime = millisecondsSince(started);
        if (!reducedOk || reduced->getPixelFormat() != engine::PixelFormat::Rgb565) {
            continue;
        }
        started = std::chrono::steady_clock::now();
        engine::Bitmap* full = engine::Bitmap::create();
        if (!full->initWithImageData(bytes.data(), bytes.size(), path, engine::Bitmap::Storage::Full)) {
            continue;
        }
        fullMs += millisecondsSince(started);
        reducedMs += reducedTime;
        const Error dithered = compare(*full, [&](int x, int y, int c) {
            const engine::Color4B pixel = reduced->getPixel(x, y);
            return c == 0 ? pixel.r : c == 1 ? pixel.g : pixel.b;
        });
        const Error plain = compare(*full, [&](int x, int y, int c) {
            const engine::Color4B pixel = full->getPixel(x, y);
            return c == 0 ? rounded(pixel.r, 31) : c == 1 ? rounded(pixel.g, 63) : rounded(pixel.b, 31);
        });
        std::printf("  %-44s %10.1f %12.2f %12.1f %12.2f\n",
                    std::filesystem::relative(path, VANTREL_ASSET_DIR).string().c_str(), dithered.psnr,
                    dithered.worstBlock, plain.psnr, plain.worstBlock);
        engine::AutoreleasePool::framePool().clear();
    }
    std::printf("  decoding these: %.1f ms to RGB 565 (dithered, one pass), %.1f ms to RGBA 8888\n",
                reducedMs, fullMs);
    std::printf("  block: the worst mean error of an 8 x 8 block in one channel, in levels of 255\n");
    printBlockErrors(names);
    return 0;
}

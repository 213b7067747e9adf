// The game on GLs that take other kinds of compressed textures: with each kind hidden from the GL in turn
// (Mesa's MESA_EXTENSION_OVERRIDE), also the S3TC name alone with its longer sRGB sibling left, and with
// every kind hidden, the home page draws as it does with all of them, logs no error, and is never black.
#include "GameRun.h"
#include "PhotoFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr long kFramesToHome = 90;

struct Difference {
    double mean = 0;       // mean absolute difference of a channel, in levels of 255
    double brightness = 0; // mean of the picture's colour channels
};

Difference Compare(const engine::Bitmap& picture, const engine::Bitmap& reference) {
    Difference d;
    double sum = 0;
    double light = 0;
    for (int y = 0; y < picture.getHeight(); ++y) {
        for (int x = 0; x < picture.getWidth(); ++x) {
            const engine::Color4B a = picture.getPixel(x, y);
            const engine::Color4B b = reference.getPixel(x, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            light += a.r + a.g + a.b;
        }
    }
    const double channels = 3.0 * picture.getWidth() * picture.getHeight();
    d.mean = sum / channels;
    d.brightness = light / channels;
    return d;
}

class TextureKindsTest : public ::testing::Test {
protected:
    engine::RefPtr<engine::Bitmap> HomePage(const std::string& hidden, const std::string& name) {
        const std::string shot = work_.path() + name + ".png";
        e2e::GameRun run(data_.path(), work_.path());
        run.frames(kFramesToHome).screenshot(shot);
        if (!hidden.empty()) {
            run.environment("MESA_EXTENSION_OVERRIDE=" + hidden);
        }
        const e2e::GameRunResult result = run.run();
        EXPECT_EQ(result.exitCode, 0) << hidden << "\n" << result.log;
        EXPECT_TRUE(e2e::Faults(result.log).empty()) << hidden << "\n" << result.log;
        return e2e::DecodePicture(shot);
    }

    testing_support::TempDir data_;
    testing_support::TempDir work_;
};

TEST_F(TextureKindsTest, HidingAnyKindOfBlocksNeverGivesABlackFrame) {
    const engine::RefPtr<engine::Bitmap> reference = HomePage("", "all");
    ASSERT_TRUE(reference);
    const char* const hidden[] = {
        "-GL_EXT_texture_compression_s3tc",
        "-GL_EXT_texture_compression_s3tc -GL_EXT_texture_compression_s3tc_srgb",
        "-GL_KHR_texture_compression_astc_ldr",
        "-GL_EXT_texture_compression_s3tc -GL_EXT_texture_compression_s3tc_srgb "
        "-GL_KHR_texture_compression_astc_ldr",
    };
    int run = 0;
    for (const char* kinds : hidden) {
        SCOPED_TRACE(kinds);
        const engine::RefPtr<engine::Bitmap> picture = HomePage(kinds, "hidden" + std::to_string(run++));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->getWidth(), reference->getWidth());
        const Difference d = Compare(*picture, *reference);
        EXPECT_GT(d.brightness, 60.0) << "the home page is bright; a black frame is not";
        // The kinds differ by their blocks' error only (a few levels where a picture has edges).
        EXPECT_LT(d.mean, 3.0) << "brightness " << d.brightness;
    }
}

} // namespace

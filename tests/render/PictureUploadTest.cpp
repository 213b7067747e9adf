// Pictures on their way to textures: where the GL takes S3TC blocks, pictures with blocks prepared beside
// them become DXT1 (without alpha) or DXT5 textures of those blocks; the others without alpha become RGB
// 565 textures that draw within one dithered step of the picture and without bands, and those with alpha
// stay RGBA 8888; blocks of a kind the device claims but the GL refuses fall back to the picture, and a
// damaged block file to the picture too; pictures decoded
// ahead on the decoder thread are the same as those decoded on the main thread, in whatever order they
// are taken and whatever the budget; a missing or damaged picture asked for ahead is still reported and
// loading goes on; ending the decoder while it decodes leaves nothing behind.
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/BlockCompression.h"
#include "render/BlockFile.h"
#include "render/PictureDecoder.h"
#include "render/RenderDevice.h"
#include "render/TextureLibrary.h"
#include "scene/SheetLibrary.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr int kSide = 64;
constexpr const char* kHiddenAstcChild = "VANTREL_TEST_CHILD_WITHOUT_ASTC";

// Runs the current test alone in a child process of this binary with `environment` added; its exit status.
int runThisTestWith(const std::vector<std::string>& environment) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at) {
        variables.emplace_back(*at);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A smooth diagonal gradient (the kind of sky that shows bands at 16 bits without a dither), with the
// given number of channels: 1 grey, 3 RGB, 4 RGBA (alpha falling from left to right).
std::vector<std::uint8_t> gradient(int channels, int side = kSide) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int values[4] = {60 + x + y, 100 + y / 2, 200 - x, 255 - 2 * x};
            for (int c = 0; c < channels; ++c) {
                pixels.push_back(static_cast<std::uint8_t>(values[channels == 1 ? 0 : c]));
            }
        }
    }
    return pixels;
}

void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Pixels of colours drawn at random, which no block of two colours and a line between them can hold.
std::vector<std::uint8_t> noise(int channels, int side = kSide) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * channels);
    std::uint32_t state = 7;
    for (std::uint8_t& value : pixels) {
        state = state * 1664525u + 1013904223u;
        value = static_cast<std::uint8_t>(state >> 24);
    }
    return pixels;
}

std::string encode(const std::vector<std::uint8_t>& pixels, int channels, bool jpeg, int side = kSide) {
    std::string bytes;
    if (jpeg) {
        stbi_write_jpg_to_func(appendTo, &bytes, side, side, channels, pixels.data(), 100);
    } else {
        stbi_write_png_to_func(appendTo, &bytes, side, side, channels, pixels.data(), side * channels);
    }
    return bytes;
}

// The expected pixel of a picture as the decoder gives it, premultiplied.
Color4B expectedPixel(const std::vector<std::uint8_t>& pixels, int channels, int side, int x, int y) {
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * side + x) * channels;
    if (channels == 1) {
        return {p[0], p[0], p[0], 255};
    }
    const unsigned a = channels == 4 ? p[3] : 255;
    auto times = [a](unsigned v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
    return {times(p[0]), times(p[1]), times(p[2]), static_cast<std::uint8_t>(a)};
}

class PictureUploadTest : public testing_support::RenderTest {
protected:
    // Writes the S3TC blocks of the picture `name` beside it, as the asset build does (without its gate).
    void prepareBlocks(const std::string& name) {
        Bitmap* picture = Bitmap::create();
        ASSERT_TRUE(picture->initWithImageFile(name, Bitmap::Storage::Full));
        const int width = picture->getWidth();
        const int height = picture->getHeight();
        std::vector<std::uint8_t> pixels(picture->getData(), picture->getData() + picture->getDataLength());
        bool opaque = true;
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            opaque = opaque && pixels[i] == 255;
        }
        if (opaque) {
            std::vector<std::uint8_t> rgb;
            for (std::size_t i = 0; i < pixels.size(); i += 4) {
                rgb.insert(rgb.end(), pixels.begin() + static_cast<long>(i),
                           pixels.begin() + static_cast<long>(i) + 3);
            }
            pixels = rgb;
        }
        const PixelFormat format = opaque ? PixelFormat::Dxt1 : PixelFormat::Dxt5;
        std::vector<std::uint8_t> blocks(pixelBytes(format, width, height));
        BlockCompression::encode(pixels.data(), opaque ? 3 : 4, width, height, format, blocks.data());
        const std::vector<std::uint8_t> file = BlockFile::write(format, width, height, blocks.data(), 0);
        assets_.write(BlockFile::nameBeside(name, false), std::string(file.begin(), file.end()));
    }

    // Draws the texture of `name` 1:1 over the whole frame, every texel on its pixel.
    Bitmap* drawPicture(const std::string& name, int side) {
        gl_->reset(side, side);
        Sprite* sprite = Sprite::create(name);
        if (!sprite) {
            return nullptr;
        }
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(Vec2::ZERO);
        return gl_->drawFrame(sprite);
    }
};

TEST_F(PictureUploadTest, PicturesDrawFromTheSmallestTextureThatLooksTheSame) {
    const bool blocks = RenderDevice::installed()->acceptsBlocks(PixelFormat::Dxt5);
    struct Case {
        const char* name;
        int channels;
        bool jpeg;
        int side;
        bool smooth;   // a gradient, else noise
        bool prepared; // with blocks beside it
        PixelFormat format;
        // Largest difference of one pixel, and of the mean of a 4 x 4 block, in levels of 255.
        int pixelTolerance;
        double blockTolerance;
    };
    const PixelFormat opaqueBlocks = blocks ? PixelFormat::Dxt1 : PixelFormat::Rgb565;
    const PixelFormat alphaBlocks = blocks ? PixelFormat::Dxt5 : PixelFormat::Rgba8888;
    // Blocks are fitted to each 4 x 4 block's colours with 565 ends, without a dither: on a gradient a
    // block's mean moves by up to half a 5-bit step.
    const double blockShift = blocks ? 4.0 : 1.5;
    const Case cases[] = {
        {"rgb.png", 3, false, kSide, true, true, opaqueBlocks, 9, blockShift},
        {"grey.png", 1, false, kSide, true, true, opaqueBlocks, 9, blockShift},
        {"photo.jpg", 3, true, kSide, true, true, opaqueBlocks, 12, blockShift + 1.0},
        {"alpha.png", 4, false, kSide, true, true, alphaBlocks, 9, blockShift},
        // Without blocks beside them (sides that fit none; noise, which the asset build's gate refuses)
        // pictures keep the form they have without blocks: nothing is compressed at run time.
        {"rgb_odd.png", 3, false, kSide - 2, true, false, PixelFormat::Rgb565, 9, 1.5},
        {"alpha_odd.png", 4, false, kSide - 2, true, false, PixelFormat::Rgba8888, 2, 0.5},
        {"noise_rgb.png", 3, false, kSide, false, false, PixelFormat::Rgb565, 9, 4.0},
        {"noise_alpha.png", 4, false, kSide, false, false, PixelFormat::Rgba8888, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> source =
            c.smooth ? gradient(c.channels, c.side) : noise(c.channels, c.side);
        assets_.write(c.name, encode(source, c.channels, c.jpeg, c.side));
        if (c.prepared) {
            prepareBlocks(c.name);
        }
        Texture* texture = TextureLibrary::getInstance()->load(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        Bitmap* frame = drawPicture(c.name, c.side);
        ASSERT_NE(frame, nullptr);
        // Blocks decoded on the CPU (what the gate measured) are what the GL draws.
        Bitmap* picture = Bitmap::create();
        ASSERT_TRUE(picture->initWithImageFile(c.name, Bitmap::Storage::S3tcBlocks));
        EXPECT_EQ(picture->getPixelFormat(), c.format);
        if (isBlockCompressed(c.format)) {
            for (int y = 0; y < c.side; ++y) {
                for (int x = 0; x < c.side; ++x) {
                    ASSERT_TRUE(colorNear(frame->getPixel(x, y), picture->getPixel(x, y), 1))
                        << x << "," << y;
                }
            }
        }
        // The frame's rows count from the top, as the picture's do.
        double worstBlock = 0;
        for (int by = 0; by + 4 <= c.side; by += 4) {
            for (int bx = 0; bx + 4 <= c.side; bx += 4) {
                double error[4] = {};
                for (int y = by; y < by + 4; ++y) {
                    for (int x = bx; x < bx + 4; ++x) {
                        const Color4B drawn = frame->getPixel(x, y);
                        const Color4B wanted = expectedPixel(source, c.channels, c.side, x, y);
                        ASSERT_TRUE(colorNear(drawn, wanted, c.pixelTolerance)) << x << "," << y;
                        error[0] += drawn.r - wanted.r;
                        error[1] += drawn.g - wanted.g;
                        error[2] += drawn.b - wanted.b;
                        error[3] += drawn.a - wanted.a;
                    }
                }
                for (double e : error) {
                    worstBlock = std::max(worstBlock, std::abs(e) / 16.0);
                }
            }
        }
        EXPECT_LE(worstBlock, c.blockTolerance);
    }
}

TEST_F(PictureUploadTest, ADamagedBlockFileFallsBackToThePicture) {
    const std::vector<std::uint8_t> source = gradient(4);
    assets_.write("picture.png", encode(source, 4, false));
    assets_.write(BlockFile::nameBeside("picture.png", false), std::string("\xABKTX 11\xBB\r\n\x1A\n short"));
    testing_support::LogCapture log;
    Texture* texture = TextureLibrary::getInstance()->load("picture.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(log.contains("picture.s3tc.ktx: prepared blocks refused (not a KTX 1 file)"));
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::Rgba8888);
}

// Run in a child process whose GL hides ASTC (Mesa's MESA_EXTENSION_OVERRIDE), while the device is told
// the GL has it, so that the upload is refused.
TEST_F(PictureUploadTest, BlocksTheGlRefusesFallBackToThePicture) {
    if (!std::getenv(kHiddenAstcChild)) {
        EXPECT_EQ(runThisTestWith({"MESA_EXTENSION_OVERRIDE=-GL_KHR_texture_compression_astc_ldr",
                                   std::string(kHiddenAstcChild) + "=1"}),
                  0);
        return;
    }
    // The device is told of a longer name that only begins with the S3TC one, and of ASTC.
    gl_->device().useExtensionList(
        "GL_EXT_texture_compression_s3tc_srgb GL_KHR_texture_compression_astc_ldr");
    EXPECT_FALSE(RenderDevice::installed()->acceptsBlocks(PixelFormat::Dxt5));
    ASSERT_TRUE(RenderDevice::installed()->acceptsBlocks(PixelFormat::Astc4x4));
    const std::vector<std::uint8_t> source = gradient(4);
    assets_.write("picture.png", encode(source, 4, false));
    const std::vector<std::uint8_t> blocks(pixelBytes(PixelFormat::Astc4x4, kSide, kSide), 0);
    const std::vector<std::uint8_t> file =
        BlockFile::write(PixelFormat::Astc4x4, kSide, kSide, blocks.data(), 0);
    assets_.write(BlockFile::nameBeside("picture.png", true), std::string(file.begin(), file.end()));
    testing_support::LogCapture log;
    Texture* texture = TextureLibrary::getInstance()->load("picture.png");
    gl_->device().useExtensionList(std::nullopt);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(log.contains("the GL refused a texture of ASTC blocks of 64x64 pixels"));
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::Rgba8888);
    Bitmap* frame = drawPicture("picture.png", kSide);
    ASSERT_NE(frame, nullptr);
    for (const auto& [x, y] : {std::pair{10, 20}, std::pair{50, 3}}) {
        EXPECT_TRUE(colorNear(frame->getPixel(x, y), expectedPixel(source, 4, kSide, x, y), 2))
            << x << "," << y;
    }
}

TEST_F(PictureUploadTest, PicturesDecodedAheadEqualThoseDecodedHereInAnyOrderAndBudget) {
    const std::vector<std::string> names = {"a.png", "b.png", "c.jpg", "d.png"};
    assets_.write("a.png", encode(gradient(4), 4, false));
    assets_.write("b.png", encode(gradient(3), 3, false));
    assets_.write("c.jpg", encode(gradient(3), 3, true));
    assets_.write("d.png", encode(gradient(1), 1, false));
    // A budget below one picture: each is decoded only when taken, and taking them out of order must
    // not wait forever; a large budget decodes them all ahead.
    for (const std::size_t budget : {std::size_t{1}, std::size_t{64} << 20}) {
        SCOPED_TRACE(budget);
        PictureDecoder decoder(budget);
        for (const std::string& name : names) {
            decoder.request(assets_.path() + "/" + name, Bitmap::Storage::Reduced);
        }
        for (const std::string& name : {names[3], names[0], names[2], names[1]}) {
            const std::string path = assets_.path() + "/" + name;
            EXPECT_TRUE(decoder.isRequested(path)) << name;
            Bitmap* ahead = nullptr;
            ASSERT_TRUE(decoder.take(path, ahead)) << name;
            ASSERT_NE(ahead, nullptr) << name;
            EXPECT_FALSE(decoder.isRequested(path)) << name;
            Bitmap* here = Bitmap::create();
            ASSERT_TRUE(here->initWithImageFile(path, Bitmap::Storage::Reduced)) << name;
            EXPECT_EQ(ahead->getPixelFormat(), here->getPixelFormat()) << name;
            EXPECT_EQ(ahead->getWidth(), here->getWidth()) << name;
            ASSERT_EQ(ahead->getDataLength(), here->getDataLength()) << name;
            EXPECT_EQ(std::memcmp(ahead->getData(), here->getData(), here->getDataLength()), 0) << name;
        }
        Bitmap* none = nullptr;
        EXPECT_FALSE(decoder.take(assets_.path() + "/a.png", none));
    }
}

TEST_F(PictureUploadTest, MissingOrDamagedPicturesAskedForAheadAreReportedAndLoadingGoesOn) {
    std::string damaged = encode(gradient(4), 4, false);
    damaged.resize(damaged.size() / 2);
    assets_.write("damaged.png", damaged);
    testing_support::writeSolidSheet(assets_, "good.plist", {{"good_frame.png", Size(4, 4)}});
    assets_.write("broken.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
                  "</dict><key>metadata</key><dict><key>textureFileName</key><string>damaged.png"
                  "</string></dict></dict></plist>");
    TextureLibrary* textures = TextureLibrary::getInstance();
    SheetLibrary* sheets = SheetLibrary::getInstance();
    testing_support::LogCapture log;
    textures->decodeAhead("missing.png");
    sheets->decodeAhead("broken.plist");
    sheets->decodeAhead("good.plist");

    EXPECT_EQ(textures->load("missing.png"), nullptr);
    EXPECT_TRUE(log.contains("missing.png: picture not found"));
    EXPECT_FALSE(sheets->addSheet("broken.plist"));
    // Cut short, the picture's last chunk claims more bytes than follow: refused before decoding.
    EXPECT_EQ(log.count("damaged.png: picture refused"), 1);
    EXPECT_TRUE(log.contains("the sheet's picture"));
    EXPECT_TRUE(sheets->addSheet("good.plist"));
    EXPECT_NE(sheets->findFrame("good_frame.png"), nullptr);
}

TEST_F(PictureUploadTest, EndingTheDecoderWhileItDecodesLeavesNothingBehind) {
    // Noise compresses badly, so the large picture takes a while to decode.
    constexpr int side = 1536;
    std::vector<std::uint8_t> noise(static_cast<std::size_t>(side) * side * 4);
    std::uint32_t state = 12345;
    for (std::uint8_t& value : noise) {
        state = state * 1664525u + 1013904223u;
        value = static_cast<std::uint8_t>(state >> 24);
    }
    std::string bytes;
    stbi_write_png_to_func(appendTo, &bytes, side, side, 4, noise.data(), side * 4);
    const std::string big = assets_.write("big.png", bytes);
    const std::string small = assets_.write("small.png", encode(gradient(4), 4, false));
    for (int waitForFirst = 0; waitForFirst < 2; ++waitForFirst) {
        PictureDecoder decoder(std::size_t{64} << 20);
        decoder.request(big, Bitmap::Storage::Full);
        decoder.request(small, Bitmap::Storage::Full);
        if (waitForFirst) {
            // The small picture decoded and never taken: the decoder drops it.
            Bitmap* taken = nullptr;
            ASSERT_TRUE(decoder.take(big, taken));
            EXPECT_NE(taken, nullptr);
        }
    }
    AutoreleasePool::framePool().clear();
}

} // namespace

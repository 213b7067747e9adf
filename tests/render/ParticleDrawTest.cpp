#include "particles/ParticleEmitter.h"
#include "render/Bitmap.h"
#include "support/EmitterFiles.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

using ParticleDrawTest = RenderTest;

TEST_F(ParticleDrawTest, SystemWithEmbeddedPackedPictureDrawsInOneBatch) {
    // A green 4 × 4 picture inside the file, gzip-packed and base64; particles at half alpha composed
    // with the file's straight-alpha factors.
    const std::vector<Color4B> green(16, Color4B{0, 255, 0, 255});
    EmitterFields fields = defaultEmitterFields();
    fields["maxParticles"] = integer(10);
    fields["startParticleSize"] = real(16);
    fields["startColorAlpha"] = real(0.5);
    fields["finishColorAlpha"] = real(0.5);
    fields["sourcePositionx"] = real(32);
    fields["sourcePositiony"] = real(32);
    fields["textureFileName"] = string("spark.png");
    fields["textureImageData"] = string(base64(pack(pngBytes(4, 4, green), Packing::Gzip)));
    assets_.write("spark.plist", emitterPlist(fields));

    ParticleEmitter* system = ParticleEmitter::create("spark.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    // Ten particles of a second each, one born every 0.1 s, all resting on the emitter.
    system->update(0.95f);
    ASSERT_EQ(system->getParticleCount(), 9u);

    Bitmap* frame = gl_->drawFrame(system);
    EXPECT_EQ(gl_->renderer().getDrawCalls(), 1);
    EXPECT_EQ(gl_->renderer().getDrawnQuads(), 9);
    // Nine layers of half-covering green over transparent black: 1 − 0.5⁹ coverage.
    const int covered = static_cast<int>(255 * (1.0 - 1.0 / 512.0) + 0.5);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B(0, covered, 0, covered), 3));
    EXPECT_TRUE(colorNear(frame->getPixel(32, 22), Color4B::TRANSPARENT));
    EXPECT_TRUE(colorNear(frame->getPixel(42, 32), Color4B::TRANSPARENT));

    // The same file again shares the texture made from its picture.
    ParticleEmitter* again = ParticleEmitter::create("spark.plist");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture(), system->getTexture());
}

TEST_F(ParticleDrawTest, ParticleShowsTheFilesColourAtHalfAlpha) {
    // One particle of a picture file beside the emitter file, tinted orange at half alpha.
    writePicture("white.png", 2, 2, std::vector<Color4B>(4, Color4B::WHITE));
    EmitterFields fields = defaultEmitterFields();
    fields["maxParticles"] = integer(2);
    fields["startParticleSize"] = real(20);
    fields["startColorGreen"] = real(0.5);
    fields["startColorBlue"] = real(0);
    fields["startColorAlpha"] = real(0.5);
    fields["finishColorGreen"] = real(0.5);
    fields["finishColorBlue"] = real(0);
    fields["finishColorAlpha"] = real(0.5);
    fields["textureFileName"] = string("white.png");
    assets_.write("effects/orange.plist", emitterPlist(fields));
    // The picture name is looked up beside the emitter file first, then from the asset root.
    ParticleEmitter* system = ParticleEmitter::create("effects/orange.plist");
    ASSERT_NE(system, nullptr);
    system->setPosition(32, 32);
    // Two particles of a second each: the first is born after 0.5 s.
    system->update(0.6f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    Bitmap* frame = gl_->drawFrame(system);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B(128, 64, 0, 128), 2));
    EXPECT_TRUE(colorNear(frame->getPixel(32, 20), Color4B::TRANSPARENT));
}

TEST_F(ParticleDrawTest, ColourAndSizeRunFromStartToEndOverALife) {
    // Red to blue and 10 to 30 points over one second; drawn at 0.6 of its life.
    EmitterFields fields = defaultEmitterFields();
    fields["maxParticles"] = integer(2);
    fields["startParticleSize"] = real(10);
    fields["finishParticleSize"] = real(30);
    fields["startColorGreen"] = real(0);
    fields["startColorBlue"] = real(0);
    fields["finishColorRed"] = real(0);
    fields["finishColorGreen"] = real(0);
    assets_.write("fade.plist", emitterPlist(fields));
    ParticleEmitter* system = ParticleEmitter::create("fade.plist");
    ASSERT_NE(system, nullptr);
    system->setPosition(32, 32);
    system->update(0.6f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    Bitmap* frame = gl_->drawFrame(system);
    // 22 points wide: columns 21 to 42.
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B(102, 0, 153, 255), 2));
    EXPECT_TRUE(colorNear(frame->getPixel(42, 32), Color4B(102, 0, 153, 255), 2));
    EXPECT_TRUE(colorNear(frame->getPixel(44, 32), Color4B::TRANSPARENT));
}

} // namespace

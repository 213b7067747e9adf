// The null render device, what logic runs draw on: objects get ids and keep their sizes, programs link
// whatever their sources say, every object ends on the device that made it, the renderer batches and
// counts as it would on GL, and read-backs are transparent pictures of the size asked for.
#include "render/NullRenderDevice.h"
#include "base/AutoreleasePool.h"
#include "core/Stage.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"
#include "render/Shader.h"
#include "render/ShaderLibrary.h"
#include "render/Texture.h"
#include "scene/RenderTexture.h"
#include "scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class NullRenderDeviceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderDevice::install(&device_);
        // Built-in programs of an earlier test would belong to another device.
        ShaderLibrary::getInstance()->clear();
        Files::getInstance()->setAssetRoot(assets_.path());
        Files::getInstance()->setSearchPaths({});
    }
    void TearDown() override {
        Stage::getInstance()->setRenderer(nullptr);
        ShaderLibrary::getInstance()->clear();
        EngineFixture::TearDown();
        RenderDevice::install(nullptr);
    }

    static bool allTransparent(const Bitmap& image) {
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                if (!(image.getPixel(x, y) == Color4B::TRANSPARENT)) {
                    return false;
                }
            }
        }
        return true;
    }

    NullRenderDevice device_;
    testing_support::TempDir assets_;
};

TEST_F(NullRenderDeviceTest, ObjectsGetIdsKeepTheirSizesAndEndOnTheDevice) {
    testing_support::LogCapture log;
    assets_.write("garbage.vsh", "this is not GLSL");
    assets_.write("garbage.fsh", "nor is this");
    {
        RefPtr<Texture> big = Texture::createWithData(nullptr, 4096, 3000, true);
        RefPtr<Texture> dot = Texture::createWithData(nullptr, 1, 1, false);
        ASSERT_TRUE(big && dot);
        EXPECT_NE(big->getName(), 0u);
        EXPECT_NE(big->getName(), dot->getName());
        EXPECT_EQ(big->getPixelsWide(), 4096);
        EXPECT_EQ(big->getPixelsHigh(), 3000);
        EXPECT_TRUE(big->hasPremultipliedAlpha());

        // Programs link whatever they say, as long as their files read.
        RefPtr<Shader> fromSources = Shader::createWithSources("{", "}", "broken");
        RefPtr<Shader> fromFiles = Shader::createWithFilenames("garbage.vsh", "garbage.fsh");
        EXPECT_TRUE(fromSources && fromFiles);
        EXPECT_EQ(fromFiles ? fromFiles->getDevice() : nullptr, &device_);
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_EQ(Shader::createWithFilenames("garbage.vsh", "missing.fsh"), nullptr);
        EXPECT_TRUE(log.contains("missing.fsh"));

        RenderTexture* target = RenderTexture::create(16, 8);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(device_.getLiveTextures(), 3);
        EXPECT_EQ(device_.getLivePrograms(), 2);
        EXPECT_EQ(device_.getLiveFramebuffers(), 1);
        AutoreleasePool::framePool().clear();
    }
    EXPECT_EQ(device_.getLiveTextures(), 0);
    EXPECT_EQ(device_.getLivePrograms(), 0);
    EXPECT_EQ(device_.getLiveFramebuffers(), 0);

    // A size no device allows is still refused, with the size in the log line.
    log.clear();
    EXPECT_EQ(Texture::createWithData(nullptr, 0, 5, true), nullptr);
    EXPECT_TRUE(log.contains("0x5"));
}

TEST_F(NullRenderDeviceTest, TheRendererBatchesCountsAndReadsBackTransparentPixels) {
    Renderer renderer(device_);
    ASSERT_TRUE(renderer.init(*engine::ShaderLibrary::getInstance()));
    renderer.setWindowTarget(0, Rect(0, 0, 64, 64), Size(64, 64));
    Stage::getInstance()->setRenderer(&renderer);
    Texture* a = Texture::createWithData(nullptr, 4, 4, true);
    Texture* b = Texture::createWithData(nullptr, 4, 4, true);
    Node* root = Node::create();
    // Runs of one texture: a a a | b b | a.
    for (Texture* texture : {a, a, a, b, b, a}) {
        root->addChild(Sprite::createWithTexture(texture));
    }

    renderer.beginFrame();
    root->visit(&renderer, AffineTransform::IDENTITY, true);
    // Drawn into a render texture in the middle of the frame: one more batch, and nothing to see.
    RenderTexture* target = RenderTexture::create(10, 6);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(1, 0, 0, 1);
    target->renderNode(Sprite::createWithTexture(a));
    target->end();
    Bitmap* frame = renderer.readPixels(0, 0, 5, 3);
    renderer.endFrame();

    EXPECT_EQ(renderer.getDrawCalls(), 4);
    EXPECT_EQ(renderer.getDrawnQuads(), 7);
    EXPECT_EQ(device_.getSubmittedTriangles(), 14u);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 5);
    EXPECT_EQ(frame->getHeight(), 3);
    EXPECT_TRUE(allTransparent(*frame));
    Bitmap* picture = target->newImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 10);
    EXPECT_EQ(picture->getHeight(), 6);
    EXPECT_TRUE(allTransparent(*picture));
}

// More quads of one texture than one draw call takes go out in as many calls as they need, every quad
// drawn, in their place in the tree and away from it, moving and still.
TEST_F(NullRenderDeviceTest, QuadsBeyondOneDrawCallGoOutInTheNextCall) {
    Renderer renderer(device_);
    ASSERT_TRUE(renderer.init(*engine::ShaderLibrary::getInstance()));
    renderer.setWindowTarget(0, Rect(0, 0, 64, 64), Size(64, 64));
    Texture* sheet = Texture::createWithData(nullptr, 4, 4, true);
    Node* root = Node::create();
    const int count = static_cast<int>(RenderDevice::kMaxQuadsPerDraw) * 2 + 1;
    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(Sprite::createWithTexture(sheet));
        root->addChild(sprites.back());
    }
    for (const bool inPlace : {true, false}) {
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(testing::Message() << (inPlace ? "in place" : "away") << ", frame " << frame);
            if (frame == 1) {
                sprites[0]->setPosition(3, 3);
            }
            const std::size_t submitted = device_.getSubmittedTriangles();
            renderer.beginFrame();
            root->visit(&renderer, AffineTransform::IDENTITY, !inPlace);
            renderer.endFrame();
            EXPECT_EQ(renderer.getDrawCalls(), 3);
            EXPECT_EQ(renderer.getDrawnQuads(), count);
            EXPECT_EQ(device_.getSubmittedTriangles() - submitted, static_cast<std::size_t>(count) * 2);
        }
    }
}

} // namespace

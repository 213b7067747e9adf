// The two render devices under one renderer: the same scene makes the same batches on both, and the null
// device leaves a current GL context exactly as it found it.
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/NullRenderDevice.h"
#include "render/ShaderLibrary.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::colorNear;

namespace {

class RenderDeviceTest : public testing_support::RenderTest {};

TEST_F(RenderDeviceTest, TheNullDeviceBatchesLikeGlAndDrawsNothingOnTheCurrentContext) {
    writePicture("a.png", 4, 4, std::vector<Color4B>(16, Color4B(0, 255, 0, 255)));
    writePicture("b.png", 4, 4, std::vector<Color4B>(16, Color4B(0, 0, 255, 255)));
    // Two pictures in runs, an additive sprite and an untextured layer: four breaks in the batch.
    auto scene = [] {
        Node* root = Node::create();
        for (const char* file : {"a.png", "a.png", "b.png", "a.png"}) {
            Sprite* sprite = Sprite::create(file);
            sprite->setPosition(32, 32);
            root->addChild(sprite);
        }
        Sprite* glow = Sprite::create("b.png");
        glow->setBlendFunc(BlendFunc::ADDITIVE);
        root->addChild(glow);
        root->addChild(SolidLayer::create(Color4B(255, 0, 0, 255), 8, 8));
        return root;
    };
    gl_->renderer().setClearColor(Color4F(1, 1, 0, 1));
    RefPtr<Bitmap> onGl = gl_->drawFrame(scene());
    const int glDrawCalls = gl_->renderer().getDrawCalls();
    const int glQuads = gl_->renderer().getDrawnQuads();
    ASSERT_TRUE(colorNear(onGl->getPixel(40, 10), Color4B(255, 255, 0, 255)));
    ASSERT_TRUE(colorNear(onGl->getPixel(2, 61), Color4B(255, 0, 0, 255)));

    // The same scene, with everything the frame needs made again on the null device.
    NullRenderDevice null;
    RenderDevice::install(&null);
    ShaderLibrary::getInstance()->clear();
    {
        Renderer renderer(null);
        ASSERT_TRUE(renderer.init(*engine::ShaderLibrary::getInstance()));
        renderer.setClearColor(Color4F(0, 0, 0, 0));
        renderer.setWindowTarget(gl_->view().getFramebuffer(), gl_->view().getViewportRect(),
                                 gl_->view().getDesignResolution());
        renderer.beginFrame();
        scene()->visit(&renderer, AffineTransform::IDENTITY, true);
        renderer.endFrame();
        EXPECT_EQ(renderer.getDrawCalls(), glDrawCalls);
        EXPECT_EQ(renderer.getDrawnQuads(), glQuads);
        EXPECT_EQ(null.getSubmittedTriangles(), static_cast<std::size_t>(2 * glQuads));
        AutoreleasePool::framePool().clear();
    }
    ShaderLibrary::getInstance()->clear();
    RenderDevice::install(&gl_->device());

    // Neither the clear nor the draws reached GL: the frame drawn on GL is still there.
    Bitmap* after = gl_->readFrame();
    ASSERT_EQ(after->getDataLength(), onGl->getDataLength());
    EXPECT_TRUE(std::equal(after->getData(), after->getData() + after->getDataLength(), onGl->getData()));
}

} // namespace

// The engine's GL objects after the GL context is replaced, as Android does while the app is in the
// background: a picture from its file, text, a render texture and the renderer's own programs and white
// texture are drawn exactly as before on the new context; a render texture that was read back keeps its
// content, one that was not comes back transparent.
#include "core/Stage.h"
#include "render/Bitmap.h"
#include "scene/Label.h"
#include "scene/RenderTexture.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;

class ContextLossTest : public testing_support::RenderTest {
protected:
    // The old context goes (with every object in it) and a new one takes its place; the stage is told,
    // as the Android host tells it.
    void replaceContext(bool keepContent) {
        if (keepContent) {
            Stage::getInstance()->contextMayBeLost();
        }
        gl_->view().end();
        ASSERT_TRUE(gl_->view().create(kWidth, kHeight));
        gl_->reset(kWidth, kHeight);
        Stage::getInstance()->contextReplaced();
    }

    // A scene with a picture from a file, text, a solid colour and a render texture with a red square.
    Node* scene(RenderTexture*& drawn) {
        std::vector<Color4B> pixels;
        for (int i = 0; i < 16 * 16; ++i) {
            pixels.push_back(i % 3 ? Color4B(0, 128, 255, 255) : Color4B(255, 255, 0, 255));
        }
        writePicture("checks.png", 16, 16, pixels);
        Node* root = Node::create();
        Sprite* picture = Sprite::create("checks.png");
        picture->setAnchorPoint(Vec2::ZERO);
        root->addChild(picture);
        Label* text =
            Label::createWithTTF("Ah", std::string(VANTREL_ASSET_DIR) + "/fonts/Quicksand-Bold.ttf", 28);
        text->setAnchorPoint(Vec2::ZERO);
        text->setPosition(20, 4);
        root->addChild(text);
        SolidLayer* solid = SolidLayer::create(Color4B(0, 200, 0, 255), 10, 10);
        solid->setPosition(0, 40);
        root->addChild(solid);
        drawn = RenderTexture::create(32, 32);
        SolidLayer* square = SolidLayer::create(Color4B(255, 0, 0, 255), 8, 8);
        square->setPosition(4, 4);
        drawn->beginWithClear(0, 0, 1, 1);
        drawn->renderNode(square);
        drawn->end();
        drawn->setPosition(96, 32);
        root->addChild(drawn);
        return root;
    }
};

TEST_F(ContextLossTest, EverythingIsDrawnAsBeforeOnTheNewContext) {
    gl_->reset(kWidth, kHeight);
    RenderTexture* drawn = nullptr;
    Node* root = scene(drawn);
    RefPtr<Bitmap> before = gl_->drawFrame(root);
    replaceContext(true);
    Bitmap* after = gl_->drawFrame(root);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += colorNear(after->getPixel(x, y), before->getPixel(x, y)) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    // The render texture's square came through its read-back, not from being drawn again.
    Bitmap* content = drawn->newImage();
    EXPECT_TRUE(colorNear(content->getPixel(6, 32 - 1 - 6), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(content->getPixel(20, 32 - 1 - 20), Color4B(0, 0, 255, 255)));
}

TEST_F(ContextLossTest, ARenderTextureNotReadBackComesBackTransparent) {
    gl_->reset(kWidth, kHeight);
    RenderTexture* drawn = nullptr;
    Node* root = scene(drawn);
    gl_->drawFrame(root);
    replaceContext(false);
    Bitmap* content = drawn->newImage();
    for (int y = 0; y < 32; y += 5) {
        for (int x = 0; x < 32; x += 5) {
            ASSERT_TRUE(colorNear(content->getPixel(x, y), Color4B::TRANSPARENT)) << x << "," << y;
        }
    }
    // The rest still draws: the picture's first pixel is yellow.
    Bitmap* frame = gl_->drawFrame(root);
    EXPECT_TRUE(colorNear(frame->getPixel(0, kHeight - 1), Color4B(255, 255, 0, 255)));
}

} // namespace

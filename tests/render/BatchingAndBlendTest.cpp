#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/ShaderLibrary.h"
#include "scene/SheetLibrary.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using testing_support::colorNear;

namespace {

class BatchingAndBlendTest : public testing_support::RenderTest {
protected:
    // A 16 × 16 sheet of four 8 × 8 frames "f0.png" … "f3.png".
    void writeSheet(const std::string& name, const Color4B& color) {
        writePicture(name + ".png", 16, 16, std::vector<Color4B>(16 * 16, color));
        std::string frames;
        for (int i = 0; i < 4; ++i) {
            frames += "<key>" + name + "_f" + std::to_string(i) +
                      ".png</key><dict><key>frame</key><string>{{" + std::to_string(i % 2 * 8) + "," +
                      std::to_string(i / 2 * 8) +
                      "},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                      "<key>sourceColorRect</key><string>{{0,0},{8,8}}</string><key>sourceSize</key>"
                      "<string>{8,8}</string></dict>";
        }
        assets_.write(name + ".plist",
                      "<plist><dict><key>frames</key><dict>" + frames +
                          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>" +
                          name + ".png</string></dict></dict></plist>");
        ASSERT_TRUE(SheetLibrary::getInstance()->addSheet(name + ".plist"));
    }

    Sprite* addSprite(Node* root, const std::string& frame, int i) {
        Sprite* sprite = Sprite::createFromFrameName(frame);
        sprite->setPosition(static_cast<float>(i % 60), static_cast<float>(i / 60 * 10));
        root->addChild(sprite);
        return sprite;
    }
};

TEST_F(BatchingAndBlendTest, TwoHundredSpritesOfOneSheetAreOneDrawCall) {
    writeSheet("a", Color4B(255, 0, 0, 255));
    Node* root = Node::create();
    for (int i = 0; i < 200; ++i) {
        addSprite(root, "a_f" + std::to_string(i % 4) + ".png", i);
    }
    gl_->drawFrame(root);
    EXPECT_EQ(gl_->renderer().getDrawCalls(), 1);
    EXPECT_EQ(gl_->renderer().getDrawnQuads(), 200);
}

TEST_F(BatchingAndBlendTest, BatchesBreakAtTextureBlendAndProgramChanges) {
    writeSheet("a", Color4B(255, 0, 0, 255));
    writeSheet("b", Color4B(0, 0, 255, 255));
    Shader* custom = Shader::createWithSources(
        "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord; uniform mat4 "
        "u_MVPMatrix;"
        "varying vec2 v_uv; void main() { gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0); v_uv = "
        "a_texCoord; }",
        "precision mediump float; uniform sampler2D u_texture; uniform float u_gain; varying vec2 v_uv;"
        "void main() { gl_FragColor = texture2D(u_texture, v_uv) * u_gain; }",
        "gain");
    ASSERT_NE(custom, nullptr);
    struct Case {
        const char* what;
        // Sprite i of 12 gets a variation when `vary(i)`.
        std::function<void(Sprite*, int)> vary;
        int drawCalls;
    };
    ShaderBinding* half = ShaderBinding::create(custom);
    half->setUniformFloat("u_gain", 0.5f);
    ShaderBinding* sameValues = ShaderBinding::create(custom);
    sameValues->setUniformFloat("u_gain", 0.5f);
    ShaderBinding* full = ShaderBinding::create(custom);
    full->setUniformFloat("u_gain", 1.0f);
    const Case cases[] = {
        {"one texture, one blend", [](Sprite*, int) {}, 1},
        {"second sheet from sprite 6 on",
         [](Sprite* s, int i) {
             if (i >= 6) {
                 s->setFrame("b_f0.png");
             }
         },
         2},
        {"additive blend on every third sprite",
         [](Sprite* s, int i) {
             if (i % 3 == 2) {
                 s->setBlendFunc(BlendFunc::ADDITIVE);
             }
         },
         8},
        {"equal program states batch together",
         [&](Sprite* s, int i) { s->setShaderBinding(i % 2 ? half : sameValues); }, 1},
        {"a uniform value change breaks the batch",
         [&](Sprite* s, int i) { s->setShaderBinding(i < 4 ? half : full); }, 2},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        for (int i = 0; i < 12; ++i) {
            c.vary(addSprite(root, "a_f0.png", i), i);
        }
        gl_->drawFrame(root);
        EXPECT_EQ(gl_->renderer().getDrawCalls(), c.drawCalls) << c.what;
        EXPECT_EQ(gl_->renderer().getDrawnQuads(), 12) << c.what;
    }
}

// Destination: the frame cleared to an opaque colour. Source: a 1 × 1 picture of straight colour
// (200, 100, 50, 128), premultiplied on load to about (100, 50, 25, 128).
TEST_F(BatchingAndBlendTest, TheFourBoardBlendFunctionsComposeAsGLDefines) {
    writePicture("src.png", 1, 1, {Color4B(200, 100, 50, 128)});
    const float src[4] = {100.0f / 255, 50.0f / 255, 25.0f / 255, 128.0f / 255};
    const float dst[4] = {0.2f, 0.6f, 1.0f, 1.0f};
    struct Case {
        BlendFunc blend;
        const char* what;
    };
    const Case cases[] = {
        {{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA}, "brush: premultiplied over"},
        {{BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA}, "eraser: scale by 1 - alpha"},
        {{BlendFactor::ZERO, BlendFactor::SRC_ALPHA}, "slow clear: scale by alpha"},
        {{BlendFactor::ONE, BlendFactor::SRC_ALPHA}, "undo snapshot"},
    };
    auto factor = [&](unsigned int f) {
        switch (f) {
        case BlendFactor::ZERO:
            return 0.0f;
        case BlendFactor::ONE:
            return 1.0f;
        case BlendFactor::SRC_ALPHA:
            return src[3];
        default:
            return 1.0f - src[3];
        }
    };
    for (const Case& c : cases) {
        gl_->renderer().setClearColor(Color4F(dst[0], dst[1], dst[2], dst[3]));
        Sprite* sprite = Sprite::create("src.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setScale(64);
        sprite->setBlendFunc(c.blend);
        Bitmap* frame = gl_->drawFrame(sprite);
        std::uint8_t expected[4];
        for (int i = 0; i < 4; ++i) {
            const float value = src[i] * factor(c.blend.src) + dst[i] * factor(c.blend.dst);
            expected[i] = static_cast<std::uint8_t>(std::lround(std::fmin(value, 1.0f) * 255));
        }
        EXPECT_TRUE(
            colorNear(frame->getPixel(32, 32), Color4B(expected[0], expected[1], expected[2], expected[3])))
            << c.what;
    }
}

TEST_F(BatchingAndBlendTest, SolidLayerFillsItsRectangleWithItsColour) {
    SolidLayer* layer = SolidLayer::create(Color4B(0, 128, 255, 255), 32, 16);
    layer->setPosition(16, 8);
    Bitmap* frame = gl_->drawFrame(layer);
    EXPECT_TRUE(colorNear(frame->getPixel(20, 50), Color4B(0, 128, 255, 255)));
    EXPECT_TRUE(colorNear(frame->getPixel(20, 30), Color4B::TRANSPARENT));
    EXPECT_TRUE(colorNear(frame->getPixel(50, 50), Color4B::TRANSPARENT));
    layer->setOpacity(0);
    EXPECT_TRUE(colorNear(gl_->drawFrame(layer)->getPixel(20, 50), Color4B::TRANSPARENT));
}

} // namespace

/*
 * Draws small scenes off screen and checks single pixels of the result, covering render textures,
 * stencil clipping, shapes, shaders from files and labels. A test builds nodes, draws them either
 * between a texture's begin and end or into a frame through gl_->drawFrame, then reads a Bitmap
 * back and compares it with colorNear. Node positions count from the bottom left while upright
 * bitmaps count rows from the top, so expected rows are flipped. Nodes come from create functions
 * and are never deleted here. Tests that reach a failure path capture the log and check that the
 * message names the file.
 */
#include "render/Bitmap.h"
#include "render/ShaderLibrary.h"
#include "render/TextureLibrary.h"
#include "scene/Label.h"
#include "scene/RenderTexture.h"
#include "scene/ShapeNode.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"
#include "scene/StencilClip.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// Adds nothing to RenderTest, which supplies gl_ and assets_; it only gives these tests their own
// suite name.
class OffscreenDrawingTest : public testing_support::RenderTest {};

// A node that, when drawn, fills a render texture with blue.
class DrawsIntoTexture : public Node {
public:
    // The new node is handed to the autorelease pool, so a caller must add it to a parent or use
    // it before the pool is emptied. The target is kept as a plain pointer and must stay alive
    // until the node has been drawn.
    static DrawsIntoTexture* create(RenderTexture* target) {
        auto* node = new DrawsIntoTexture();
        node->init();
        node->target_ = target;
        node->autorelease();
        return node;
    }
    // Runs while the enclosing frame is being drawn, so the texture's begin and end fall in the
    // middle of that frame. The renderer and transform are ignored: the 8 by 8 layer always lands
    // at the texture's own origin.
    void draw(Renderer*, const AffineTransform&) override {
        target_->beginWithClear(0, 0, 0, 0);
        target_->renderNode(SolidLayer::create(kBlue, 8, 8));
        target_->end();
    }

private:
    RenderTexture* target_ = nullptr;
};

TEST_F(OffscreenDrawingTest, RenderTextureClearsDrawsReadsBackAndSavesPng) {
    RenderTexture* target = RenderTexture::create(16, 8);
    ASSERT_NE(target, nullptr);
    SolidLayer* square = SolidLayer::create(kRed, 4, 4);
    // The layer is placed by its bottom left corner, so the red covers columns 2 to 5 and, from
    // the bottom, rows 1 to 4.
    square->setPosition(2, 1);
    target->beginWithClear(0, 0, 1, 1);
    target->renderNode(square);
    target->end();

    // Design point (x, y) is texture pixel (x, y) counted from the bottom; the upright picture has the
    // texture's top row first.
    Bitmap* image = target->newImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 16);
    ASSERT_EQ(image->getHeight(), 8);
    // Row 2 from the bottom of 8 is row 8 - 1 - 2 = 5 from the top. Column 3 is inside the square
    // and column 7 is past its right edge.
    EXPECT_TRUE(colorNear(image->getPixel(3, 8 - 1 - 2), kRed));
    EXPECT_TRUE(colorNear(image->getPixel(7, 8 - 1 - 2), kBlue));
    EXPECT_TRUE(colorNear(image->getPixel(3, 0), kBlue));
    // Passing false keeps the texture's own row order, bottom row first, so the same design point
    // is read at row 2 without flipping.
    EXPECT_TRUE(colorNear(target->newImage(false)->getPixel(3, 2), kRed));

    const std::string path = assets_.path() + "capture.png";
    ASSERT_TRUE(target->saveToFile(path));
    Bitmap* decoded = Bitmap::create();
    ASSERT_TRUE(decoded->initWithImageFile(path));
    ASSERT_EQ(decoded->getDataLength(), image->getDataLength());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_TRUE(colorNear(decoded->getPixel(x, y), image->getPixel(x, y))) << x << "," << y;
        }
    }

    // Captured only after the successful save, so the message found belongs to the save into a
    // folder that does not exist.
    testing_support::LogCapture log;
    EXPECT_FALSE(target->saveToFile(assets_.path() + "no/such/folder/capture.png"));
    EXPECT_TRUE(log.contains("no/such/folder/capture.png"));
}

// A brush stroke piece: 200 fresh stamps of one brush drawn straight into the paint layer.
TEST_F(OffscreenDrawingTest, TwoHundredStampsIntoARenderTextureAreOneDrawCall) {
    writePicture("brush.png", 4, 4, std::vector<Color4B>(16, Color4B(255, 255, 255, 128)));
    RenderTexture* layer = RenderTexture::create(64, 64);
    ASSERT_NE(layer, nullptr);
    // The counter is compared with its value before the texture is begun, so work already pending
    // does not count against the stamps.
    const int before = gl_->renderer().getPendingDrawCalls();
    layer->begin();
    for (int i = 0; i < 200; ++i) {
        Sprite* stamp = Sprite::create("brush.png");
        ASSERT_NE(stamp, nullptr);
        // Flip, tint and position differ from a plain sprite on purpose of the check: none of them
        // may split the batch, since all stamps share one texture.
        stamp->setFlippedY(true);
        stamp->setColor(Color3B{255, 0, 0});
        // The integer division comes first, so stamps run in rows of 60 spaced 8 apart: i = 130
        // gives x = 10 and y = 130 / 60 * 8 = 16.
        stamp->setPosition(static_cast<float>(i % 60), static_cast<float>(i / 60 * 8));
        layer->renderNode(stamp);
    }
    layer->end();
    EXPECT_EQ(gl_->renderer().getPendingDrawCalls() - before, 1);
    // Row 63 is the bottom row of the upright picture, where the first row of stamps lies. Without
    // this check, a single draw call that left nothing in the texture would pass.
    EXPECT_GT(layer->newImage()->getPixel(30, 63).a, 0);
}

TEST_F(OffscreenDrawingTest, RenderTextureSpriteShowsTheTextureUpright) {
    RenderTexture* target = RenderTexture::create(32, 32);
    ASSERT_NE(target, nullptr);
    SolidLayer* top = SolidLayer::create(kRed, 32, 16);
    top->setPosition(0, 16);
    target->beginWithClear(0, 0, 1, 1);
    target->renderNode(top);
    target->end();
    // The position is the sprite's centre, so it covers 16 to 48 both ways. Row 20 falls in its
    // upper half and row 44 in its lower half; an upside-down texture would swap red and blue.
    target->setPosition(32, 32);
    Bitmap* frame = gl_->drawFrame(target);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 20), kRed));
    EXPECT_TRUE(colorNear(frame->getPixel(32, 44), kBlue));
    EXPECT_TRUE(colorNear(frame->getPixel(8, 8), Color4B::TRANSPARENT));
}

// A render texture takes its GL storage when first shown, drawn into, clipped into or read; until then its
// clears are only remembered, and it must come out of whichever use first as if they had been done.
TEST_F(OffscreenDrawingTest, ARenderTextureUsedFirstAfterItsClearsStartsFromTheLastClear) {
    enum class FirstUse { Shown, DrawnInto, ClippedInto, ReadBack };
    const FirstUse uses[] = {FirstUse::Shown, FirstUse::DrawnInto, FirstUse::ClippedInto, FirstUse::ReadBack};
    for (const FirstUse use : uses) {
        SCOPED_TRACE(static_cast<int>(use));
        RenderTexture* target = RenderTexture::create(32, 32);
        ASSERT_NE(target, nullptr);
        // The green clear must leave no trace, because the red one follows it before anything has
        // used the texture.
        target->clear(0, 1, 0, 1);
        target->clear(1, 0, 0, 1);
        // A quarter in blue at the bottom left, where the use draws into the texture.
        if (use == FirstUse::DrawnInto || use == FirstUse::ClippedInto) {
            target->begin();
            if (use == FirstUse::ClippedInto) {
                // The content is as large as the texture and only the stencil is a quarter of it,
                // so a clip that failed would turn the upper right pixel blue as well.
                StencilClip* clip = StencilClip::create(SolidLayer::create(kRed, 16, 16));
                clip->addChild(SolidLayer::create(kBlue, 32, 32));
                target->renderNode(clip);
            } else {
                target->renderNode(SolidLayer::create(kBlue, 16, 16));
            }
            target->end();
        }
        const bool quarter = use != FirstUse::Shown && use != FirstUse::ReadBack;
        Bitmap* image = nullptr;
        if (use == FirstUse::Shown) {
            // A frame of the texture's size with the sprite centred in it maps texels to pixels
            // one to one, so the same two points can be checked as in the picture read back.
            gl_->reset(32, 32);
            target->setPosition(16, 16);
            image = gl_->drawFrame(target);
        } else {
            image = target->newImage();
        }
        ASSERT_NE(image, nullptr);
        // Rows from the top in both pictures.
        EXPECT_TRUE(colorNear(image->getPixel(24, 8), kRed));
        // Row 24 from the top is row 7 from the bottom, inside the 16 by 16 quarter.
        EXPECT_TRUE(colorNear(image->getPixel(8, 24), quarter ? kBlue : kRed));
    }
}

// The drawing board's arrangement: a picture's own program combines its texture with a paint layer bound
// to a named sampler.
TEST_F(OffscreenDrawingTest, ShaderFromFilesSamplesASecondTextureThroughANamedUniform) {
    assets_.write("Shaders/Mix.vsh",
                  "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
                  "uniform mat4 u_MVPMatrix; varying vec2 v_texCoord;\n"
                  "void main() { gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);"
                  " v_texCoord = a_texCoord; }\n");
    // Red is taken only from u_texture and green only from u_texture1. With red.png and green.png
    // the result is yellow only if each sampler reads its own texture; both reading red.png would
    // give plain red.
    assets_.write("Shaders/Mix.fsh", "precision mediump float; varying vec2 v_texCoord;\n"
                                     "uniform sampler2D u_texture; uniform sampler2D u_texture1;\n"
                                     "void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).r,"
                                     " texture2D(u_texture1, v_texCoord).g, 0.0, 1.0); }\n");
    writePicture("red.png", 1, 1, {kRed});
    writePicture("green.png", 1, 1, {Color4B(0, 255, 0, 255)});
    Shader* program = ShaderLibrary::getInstance()->getShaderFromFiles("Shaders/Mix.vsh", "Shaders/Mix.fsh");
    ASSERT_NE(program, nullptr);
    // Asking again for the same pair of files must give the same program rather than a second one.
    EXPECT_EQ(ShaderLibrary::getInstance()->getShaderFromFiles("Shaders/Mix.vsh", "Shaders/Mix.fsh"),
              program);
    ShaderBinding* state = ShaderBinding::create(program);
    Sprite* picture = Sprite::create("red.png");
    ASSERT_NE(picture, nullptr);
    // Only the second sampler is set by hand; u_texture is left to the sprite, which supplies its
    // own picture.
    state->setUniformTexture("u_texture1", TextureLibrary::getInstance()->load("green.png"));
    picture->setShaderBinding(state);
    picture->setAnchorPoint(Vec2::ZERO);
    // Anchored at the origin, the 1 by 1 picture is stretched over the whole frame.
    picture->setScale(64);
    Bitmap* frame = gl_->drawFrame(picture);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B(255, 255, 0, 255)));
}

// A compile failure is reported under both file names and the failing stage, a file that cannot be
// found under its own name alone. Both return null.
TEST_F(OffscreenDrawingTest, BrokenShaderFilesAreReportedWithTheirNames) {
    assets_.write("Shaders/Bad.vsh", "void main() { gl_Position = vec4(0.0); }\n");
    assets_.write("Shaders/Bad.fsh", "void main() { this is not glsl }\n");
    testing_support::LogCapture log;
    ShaderLibrary* cache = ShaderLibrary::getInstance();
    EXPECT_EQ(cache->getShaderFromFiles("Shaders/Bad.vsh", "Shaders/Bad.fsh"), nullptr);
    EXPECT_TRUE(log.contains("Shaders/Bad.vsh + Shaders/Bad.fsh: fragment shader does not compile"));
    EXPECT_EQ(cache->getShaderFromFiles("Shaders/None.vsh", "Shaders/Bad.fsh"), nullptr);
    EXPECT_TRUE(log.contains("Shaders/None.vsh: shader file not found"));
}

// The magnifier's arrangement: a darkening picture shown everywhere except inside a circle.
TEST_F(OffscreenDrawingTest, InvertedClippingNodeHidesContentInsideACircularStencil) {
    ShapeNode* circle = ShapeNode::create(2.0f);
    std::vector<Vec2> points;
    for (int i = 0; i < 200; ++i) {
        // The step is 2π / 200, so 200 points go once round the circle of radius 16.
        const float angle = static_cast<float>(i) * 0.03141593f;
        points.emplace_back(16.0f * std::cos(angle), 16.0f * std::sin(angle));
    }
    circle->drawPolygon(points.data(), 200, Color4F(1, 1, 0, 1), 0, Color4F(1, 1, 0, 1));
    circle->setPosition(32, 32);
    StencilClip* clip = StencilClip::create(circle);
    clip->setInverted(true);
    clip->addChild(SolidLayer::create(kRed, 64, 64));
    Node* root = Node::create();
    root->addChild(clip);
    Bitmap* frame = gl_->drawFrame(root);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B::TRANSPARENT));
    // This point is about 14.1 from the centre, within the radius of 16.
    EXPECT_TRUE(colorNear(frame->getPixel(32 + 10, 32 - 10), Color4B::TRANSPARENT));
    EXPECT_TRUE(colorNear(frame->getPixel(2, 2), kRed));
    // This one is about 19.8 away, outside the circle but still inside its bounding square, so a
    // clip to the square would fail here.
    EXPECT_TRUE(colorNear(frame->getPixel(32 + 14, 32 - 14), kRed));

    // The same nodes are drawn again, so the change must take effect without rebuilding the clip.
    clip->setInverted(false);
    frame = gl_->drawFrame(root);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), kRed));
    EXPECT_TRUE(colorNear(frame->getPixel(2, 2), Color4B::TRANSPARENT));
    // Drawing after the clipping node is not clipped.
    root->addChild(SolidLayer::create(kBlue, 4, 4));
    // The blue layer sits in the bottom left corner, outside the circle, where a stencil test left
    // switched on would hide it.
    frame = gl_->drawFrame(root);
    EXPECT_TRUE(colorNear(frame->getPixel(1, 62), kBlue));
}

// A render target gets its stencil buffer only when a clipping node is drawn into it: then it clips there
// as on the screen, the first time and the next.
TEST_F(OffscreenDrawingTest, AClippingNodeDrawnIntoARenderTextureClipsThere) {
    ShapeNode* square = ShapeNode::create();
    const Vec2 corners[] = {{16, 16}, {48, 16}, {48, 48}, {16, 48}};
    square->drawPolygon(corners, 4, Color4F(1, 1, 0, 1), 0, Color4F(1, 1, 0, 1));
    StencilClip* clip = StencilClip::create(square);
    clip->addChild(SolidLayer::create(kRed, 64, 64));
    RenderTexture* target = RenderTexture::create(64, 64);
    ASSERT_NE(target, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        // Clearing in both passes keeps the second from succeeding on pixels left by the first.
        target->beginWithClear(0, 0, 0, 0);
        target->renderNode(clip);
        target->end();
        Bitmap* image = target->newImage();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(colorNear(image->getPixel(32, 32), kRed)) << pass;
        EXPECT_TRUE(colorNear(image->getPixel(4, 4), Color4B::TRANSPARENT)) << pass;
        EXPECT_TRUE(colorNear(image->getPixel(60, 60), Color4B::TRANSPARENT)) << pass;
    }
}

// Clipping nodes nest: content shows only where every enclosing layer lets it; a render texture drawn
// into meanwhile is not clipped by the frame's layers, and the layers hold again afterwards.
TEST_F(OffscreenDrawingTest, NestedClippingNodesCombineTheirLayers) {
    ShapeNode* leftHalf = ShapeNode::create();
    const Vec2 left[] = {{0, 0}, {32, 0}, {32, 64}, {0, 64}};
    leftHalf->drawPolygon(left, 4, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
    ShapeNode* bottomHalf = ShapeNode::create();
    const Vec2 bottom[] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    bottomHalf->drawPolygon(bottom, 4, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
    StencilClip* outer = StencilClip::create(leftHalf);
    StencilClip* inner = StencilClip::create(bottomHalf);
    // Inverted, the bottom half lets only the top through; with the outer left half that leaves
    // the top left quarter.
    inner->setInverted(true);
    RenderTexture* target = RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    // Added before the red layer, so the texture is drawn after both clips are set up and the red
    // must still be clipped once it has ended.
    inner->addChild(DrawsIntoTexture::create(target));
    inner->addChild(SolidLayer::create(kRed, 64, 64));
    outer->addChild(inner);
    Bitmap* frame = gl_->drawFrame(outer);
    // Left and top: red; right or bottom: nothing. Rows count from the top.
    EXPECT_TRUE(colorNear(frame->getPixel(16, 16), kRed));
    EXPECT_TRUE(colorNear(frame->getPixel(16, 48), Color4B::TRANSPARENT));
    EXPECT_TRUE(colorNear(frame->getPixel(48, 16), Color4B::TRANSPARENT));
    EXPECT_TRUE(colorNear(frame->getPixel(48, 48), Color4B::TRANSPARENT));
    // This is column 7 of the bottom row, a place the inverted inner clip hides in the frame, so
    // blue here shows that the frame's clips did not reach the texture.
    EXPECT_TRUE(colorNear(target->newImage()->getPixel(7, 7), kBlue));
}

TEST_F(OffscreenDrawingTest, AlphaThresholdLetsOnlyOpaqueStencilPixelsCount) {
    // Left half of the stencil picture opaque, right half almost transparent.
    std::vector<Color4B> pixels;
    for (int i = 0; i < 2; ++i) {
        pixels.push_back(Color4B(255, 255, 255, 255));
        pixels.push_back(Color4B(255, 255, 255, 20));
    }
    writePicture("stencil.png", 2, 2, pixels);
    Sprite* stencil = Sprite::create("stencil.png");
    ASSERT_NE(stencil, nullptr);
    // Without smoothing, the edge between the two texels stays sharp at x = 32 when the picture is
    // scaled up 32 times.
    stencil->getTexture()->setAliasTexParameters();
    stencil->setAnchorPoint(Vec2::ZERO);
    stencil->setScale(32);
    StencilClip* clip = StencilClip::create(stencil);
    clip->addChild(SolidLayer::create(kRed, 64, 64));
    // The right half's alpha is 20 / 255, about 0.08, which is below 0.5 and does not count as
    // stencil.
    clip->setAlphaThreshold(0.5f);
    Bitmap* frame = gl_->drawFrame(clip);
    EXPECT_TRUE(colorNear(frame->getPixel(16, 32), kRed));
    EXPECT_TRUE(colorNear(frame->getPixel(48, 32), Color4B::TRANSPARENT));
    // A threshold of 1 does not demand full opacity: the nearly transparent half now counts as
    // well.
    clip->setAlphaThreshold(1.0f);
    frame = gl_->drawFrame(clip);
    EXPECT_TRUE(colorNear(frame->getPixel(48, 32), kRed));
}

// The slow clear of the drawing board: a dot scales the destination by its alpha inside the circle and
// wipes the square's corners.
TEST_F(OffscreenDrawingTest, DotScalesInsideItsCircleAndWipesTheCorners) {
    // White gives the dot something to scale; over a transparent frame the blend below would show
    // nothing.
    gl_->renderer().setClearColor(Color4F(1, 1, 1, 1));
    ShapeNode* dot = ShapeNode::create(2.0f);
    dot->drawDot(Vec2(32, 32), 32, Color4F(0, 0, 0, 0.5f));
    // The source colour is dropped and the destination multiplied by the source alpha: 255 * 0.5
    // gives about 128 in the circle, and alpha 0 in the corners of the dot's square gives 0.
    dot->setBlendFunc({BlendFactor::ZERO, BlendFactor::SRC_ALPHA});
    Bitmap* frame = gl_->drawFrame(dot);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B(128, 128, 128, 128)));
    EXPECT_TRUE(colorNear(frame->getPixel(1, 1), Color4B::TRANSPARENT));
}

TEST_F(OffscreenDrawingTest, PolygonBorderIsDrawnAroundTheFill) {
    ShapeNode* shape = ShapeNode::create();
    const Vec2 square[] = {{16, 16}, {48, 16}, {48, 48}, {16, 48}};
    shape->drawPolygon(square, 4, Color4F(1, 0, 0, 1), 4, Color4F(0, 0, 1, 1));
    Bitmap* frame = gl_->drawFrame(shape);
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), kRed));
    // The border straddles the edge x = 16: from 14 to 18.
    EXPECT_TRUE(colorNear(frame->getPixel(15, 32), kBlue));
    // Column 17 is also inside the fill, so blue here means the border is drawn over it.
    EXPECT_TRUE(colorNear(frame->getPixel(17, 32), kBlue));
    EXPECT_TRUE(colorNear(frame->getPixel(12, 32), Color4B::TRANSPARENT));
}

TEST_F(OffscreenDrawingTest, LabelDrawsItsTextInItsColourAndAlignment) {
    gl_->reset(128, 64);
    const std::string font = std::string(VANTREL_ASSET_DIR) + "/fonts/Quicksand-Bold.ttf";
    Label* label =
        Label::createWithTTF("Hello", font, 24, Size(128, 64), TextHAlignment::RIGHT, TextVAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(0, 255, 0, 255));
    label->setAnchorPoint(Vec2::ZERO);
    // The content size is the box that was asked for, not the extent of the text; the alignments
    // work within this box.
    EXPECT_EQ(label->getContentSize(), Size(128, 64));
    Bitmap* frame = gl_->drawFrame(label);
    int lit = 0;
    int leftHalf = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Color4B c = frame->getPixel(x, y);
            // Only pixels more than half covered are counted, which leaves out the faint edges of
            // the glyphs.
            if (c.a > 128) {
                ++lit;
                leftHalf += x < 64 ? 1 : 0;
                EXPECT_EQ(c.r, 0);
                EXPECT_EQ(c.b, 0);
            }
        }
    }
    // Guards the next check, which an empty frame would otherwise satisfy.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(leftHalf, 0) << "right-aligned text reaches into the left half";

    testing_support::LogCapture log;
    EXPECT_EQ(Label::createWithTTF("x", "fonts/none.ttf", 12), nullptr);
    EXPECT_TRUE(log.contains("fonts/none.ttf: font not found"));
}

} // namespace

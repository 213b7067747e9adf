/*
 * Draws small scenes into a 64 × 64 headless GL frame and checks two things: how many draw calls
 * the renderer needed, and which colours ended up in the pixels. A test builds its nodes, draws
 * them through the fixture's gl_, then reads the renderer's counters or the returned bitmap. Scene
 * y grows upward from the bottom edge while bitmap rows count from the top, so scene height y is
 * read at row 63 - y. The later tests compare drawing through drawFrame with drawFrameInPlace, and
 * change the tree between frames to show that quads kept from an earlier frame are not drawn once
 * they are out of date.
 */
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "scene/SheetLibrary.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using testing_support::colorNear;

namespace {

// Sheet names are shared between tests with different colours: "a" is red in the batching tests
// and white in those that tint or cache. A test therefore writes the sheets it needs itself before
// it creates sprites from them.
class BatchingAndBlendTest : public testing_support::RenderTest {
protected:
    // A 16 × 16 sheet of four 8 × 8 frames "f0.png" … "f3.png".
    void writeSheet(const std::string& name, const Color4B& color) {
        // The picture and the plist that names it are both written before addSheet is called. One
        // flat colour fills all four frames, so a pixel tells which sheet was drawn, not which
        // frame.
        writePicture(name + ".png", 16, 16, std::vector<Color4B>(16 * 16, color));
        std::string frames;
        for (int i = 0; i < 4; ++i) {
            // The frames go row by row: f0 at {0,0}, f1 at {8,0}, f2 at {0,8}, f3 at {8,8}. Zero
            // offset and a source size equal to the frame mean that nothing is trimmed, so a
            // sprite covers exactly 8 × 8 units around its centre.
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
        // A failing ASSERT returns from this helper only; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(SheetLibrary::getInstance()->addSheet(name + ".plist"));
    }

    // Lays sprites out in rows of 60, one unit apart, with rows 10 units apart: i = 130 lands at
    // (10, 20). Neighbours overlap, which does not matter where only draw calls and quads are
    // counted.
    Sprite* addSprite(Node* root, const std::string& frame, int i) {
        Sprite* sprite = Sprite::createFromFrameName(frame);
        sprite->setPosition(static_cast<float>(i % 60), static_cast<float>(i / 60 * 10));
        root->addChild(sprite);
        return sprite;
    }
};

// Cycling through the four frames gives the quads different texture coordinates but one texture,
// blend and program, and only the latter three may split a batch. The quad count shows that the
// single call still carries all 200 sprites.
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

// Each case draws 12 sprites that start out identical and varies some of them. The expected number
// of draw calls is the number of runs of neighbouring sprites with equal state, since draw order
// has to be kept.
TEST_F(BatchingAndBlendTest, BatchesBreakAtTextureBlendAndProgramChanges) {
    writeSheet("a", Color4B(255, 0, 0, 255));
    writeSheet("b", Color4B(0, 0, 255, 255));
    // u_gain is the one value the bindings below set, so two bindings of this shader differ in
    // nothing but that number.
    Shader* custom = Shader::createWithSources(
        "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord; uniform mat4 "
        "u_MVPMatrix;"
        "varying vec2 v_uv; void main() { gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0); v_uv = "
        "a_texCoord; }",
        "precision mediump float; uniform sampler2D u_texture; uniform float u_gain; varying vec2 v_uv;"
        "void main() { gl_FragColor = texture2D(u_texture, v_uv) * u_gain; }",
        "gain");
    // The bindings below are made from this shader, so the test stops here when it does not
    // compile.
    ASSERT_NE(custom, nullptr);
    struct Case {
        const char* what;
        // Sprite i of 12 gets a variation when `vary(i)`.
        std::function<void(Sprite*, int)> vary;
        int drawCalls;
    };
    ShaderBinding* half = ShaderBinding::create(custom);
    half->setUniformFloat("u_gain", 0.5f);
    // A separate object with the same shader and gain as `half`: batching has to compare the
    // values, not the binding's address.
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
             // Sprites 2, 5, 8 and 11 differ, giving the runs 0-1, 2, 3-4, 5, 6-7, 8, 9-10, 11:
             // eight draw calls.
             if (i % 3 == 2) {
                 s->setBlendFunc(BlendFunc::ADDITIVE);
             }
         },
         8},
        {"another destination factor alone on every third sprite",
         [](Sprite* s, int i) {
             if (i % 3 == 2) {
                 // The runs are the same eight as in the case above. This one fails if the
                 // comparison of states leaves out the destination factor.
                 s->setBlendFunc({BlendFactor::ONE, BlendFactor::ONE});
             }
         },
         8},
        {"equal program states batch together",
         [&](Sprite* s, int i) { s->setShaderBinding(i % 2 ? half : sameValues); }, 1},
        {"a uniform value change breaks the batch",
         [&](Sprite* s, int i) { s->setShaderBinding(i < 4 ? half : full); }, 2},
    };
    for (const Case& c : cases) {
        // A new root for each case keeps the variations of one case out of the next.
        Node* root = Node::create();
        for (int i = 0; i < 12; ++i) {
            c.vary(addSprite(root, "a_f0.png", i), i);
        }
        gl_->drawFrame(root);
        EXPECT_EQ(gl_->renderer().getDrawCalls(), c.drawCalls) << c.what;
        // The quad count stays at 12 however the batches split, so a low number of draw calls
        // cannot come from sprites left out.
        EXPECT_EQ(gl_->renderer().getDrawnQuads(), 12) << c.what;
    }
}

// Destination: the frame cleared to an opaque colour. Source: a 1 × 1 picture of straight colour
// (200, 100, 50, 128), premultiplied on load to about (100, 50, 25, 128).
TEST_F(BatchingAndBlendTest, TheFourBoardBlendFunctionsComposeAsGLDefines) {
    writePicture("src.png", 1, 1, {Color4B(200, 100, 50, 128)});
    // The expected result is computed from the premultiplied colour, because that is what the
    // blend stage receives: 200 × 128 / 255 is about 100.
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
    // Gives the weight of a factor for this one source colour. The default branch stands for
    // ONE_MINUS_SRC_ALPHA, the only other factor in the table; a case with a further factor needs
    // a branch of its own.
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
        // Anchored at its corner and scaled by 64, the 1 × 1 picture covers the whole frame, so
        // the pixel read at (32, 32) lies well inside it.
        sprite->setScale(64);
        sprite->setBlendFunc(c.blend);
        Bitmap* frame = gl_->drawFrame(sprite);
        std::uint8_t expected[4];
        for (int i = 0; i < 4; ++i) {
            // The GL blend equation per channel, source × its factor plus destination × its
            // factor. For the brush, red is 100/255 + 0.2 × 127/255, which comes to 125 after
            // rounding.
            const float value = src[i] * factor(c.blend.src) + dst[i] * factor(c.blend.dst);
            // The clamp matters for the undo snapshot: its alpha is 128/255 + 128/255, or 256 of
            // 255, which would wrap to 0 in eight bits instead of staying at 255.
            expected[i] = static_cast<std::uint8_t>(std::lround(std::fmin(value, 1.0f) * 255));
        }
        EXPECT_TRUE(
            colorNear(frame->getPixel(32, 32), Color4B(expected[0], expected[1], expected[2], expected[3])))
            << c.what;
    }
}

// The layer spans x 16 to 48 and y 8 to 24, counted from the bottom. Row 50 is height 13, inside;
// row 30 is height 33, above it; and column 50 is just past its right edge.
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

// Quads go into the batch with indices the device made once, until triangles join the batch and
// the quads' indices are written out: whichever way a batch is held, it draws what the same submissions
// draw one draw call each.
TEST_F(BatchingAndBlendTest, QuadsAndTrianglesInOneBatchDrawAsTheyDoOneByOne) {
    Renderer& renderer = gl_->renderer();
    DrawState state;
    // All submissions share this state, so nothing but an explicit flush can separate them.
    state.texture = renderer.getWhiteTexture();
    auto quadAt = [](float x, float y, const Color4B& color) {
        const Color4B c = color;
        return Quad{{Vec2(x, y), c, Vec2(0, 1)},
                    {Vec2(x + 20, y), c, Vec2(1, 1)},
                    {Vec2(x, y + 20), c, Vec2(0, 0)},
                    {Vec2(x + 20, y + 20), c, Vec2(1, 0)}};
    };
    // Half-transparent, overlapping: the order of the submissions shows in the blend.
    const Quad first = quadAt(4, 4, Color4B(128, 0, 0, 128));
    const Quad second = quadAt(14, 14, Color4B(0, 0, 128, 128));
    const Vertex triangle[3] = {{Vec2(0, 30), Color4B(0, 128, 0, 128), Vec2(0, 0)},
                                {Vec2(40, 30), Color4B(0, 128, 0, 128), Vec2(0, 0)},
                                {Vec2(20, 60), Color4B(0, 128, 0, 128), Vec2(0, 0)}};
    // The indices count from this triangle's own first vertex, although two quads come before it
    // when the batch is shared.
    const std::uint16_t corners[3] = {0, 1, 2};
    const Quad last = quadAt(30, 40, Color4B(128, 128, 0, 128));
    // Submits the same four shapes in the same order either way. With `apart`, three flushes and
    // the end of the frame make four draw calls; without it, the end of the frame makes the only
    // one. Quads go in through both addQuad and drawQuads, before and after the triangle, so both
    // entry points meet a batch in either form.
    auto draw = [&](bool apart) {
        renderer.beginFrame();
        renderer.addQuad(state, state.key(), first);
        if (apart) {
            renderer.flush();
        }
        renderer.drawQuads(&second, 1, state);
        if (apart) {
            renderer.flush();
        }
        renderer.drawTriangles(triangle, 3, corners, 3, state);
        if (apart) {
            renderer.flush();
        }
        renderer.drawQuads(&last, 1, state);
        renderer.endFrame();
        EXPECT_EQ(renderer.getDrawCalls(), apart ? 4 : 1);
        // The reference keeps the first bitmap alive while the second frame is drawn and read for
        // the comparison.
        return RefPtr<Bitmap>(gl_->readFrame());
    };
    RefPtr<Bitmap> together = draw(false);
    RefPtr<Bitmap> apart = draw(true);
    int covered = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Tolerance 0: the two ways of drawing must agree exactly, not just look alike.
            ASSERT_TRUE(colorNear(together->getPixel(x, y), apart->getPixel(x, y), 0)) << x << "," << y;
            covered += together->getPixel(x, y).a != 0;
        }
    }
    // Guards against two equally empty frames. The shapes cover about 1600 pixels: 700 for the
    // first two quads, 600 for the triangle and 400 for the last quad, less some 90 of overlap.
    EXPECT_GT(covered, 1500);
    // This point lies in the overlap of the first two quads only. Blue drawn over red leaves 128 ×
    // 127/255, about 64, of the red and gives alpha 128 + 64 = 192; the reverse order would swap
    // the red and blue values.
    EXPECT_TRUE(colorNear(together->getPixel(18, 64 - 18), Color4B(64, 0, 128, 192), 3));
}

// A sprite that stays where it is hands over the quad it drew last; moving it, its parent, its colour or
// its frame draws it anew. Drawn in its place (the world transforms kept from frame to frame) and away
// from it (a transform handed down, as render textures draw), alternately: each draw lands where it
// belongs, and a draw away leaves the quad kept for its place alone.
TEST_F(BatchingAndBlendTest, AStillSpriteRedrawsWhenItOrItsParentMovesOrChanges) {
    // White, so that a tint set later shows as exactly that tint.
    writeSheet("a", Color4B(255, 255, 255, 255));
    Node* root = Node::create();
    Node* parent = Node::create();
    root->addChild(parent);
    Sprite* sprite = Sprite::createFromFrameName("a_f0.png");
    sprite->setPosition(10, 10);
    parent->addChild(sprite);
    int draws = 0;
    // Every other frame draws in place; the others hand the identity down as a transform from elsewhere.
    auto at = [&](int x, int y) {
        // An odd count goes through drawFrame and an even one through drawFrameInPlace, so two
        // checks in a row cover both ways. Each call draws a new frame, and adding or removing a
        // check shifts the way for those after it.
        Bitmap* frame = ++draws % 2 ? gl_->drawFrame(root) : gl_->drawFrameInPlace(root);
        return frame->getPixel(x, 63 - y);
    };
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(colorNear(at(10, 10), Color4B(255, 255, 255, 255)));
        EXPECT_TRUE(colorNear(at(10, 10), Color4B(255, 255, 255, 255)));
        EXPECT_TRUE(colorNear(at(10, 10), Color4B(255, 255, 255, 255)));
        sprite->setPosition(40, 10);
        // Both the old and the new place are checked after a move: a stale quad would still show
        // at the old one.
        EXPECT_TRUE(colorNear(at(10, 10), Color4B::TRANSPARENT));
        EXPECT_TRUE(colorNear(at(40, 10), Color4B(255, 255, 255, 255)));
        // Only the parent changes here; the sprite's own position stays (40, 10), and it must
        // still appear at (40, 40).
        parent->setPosition(0, 30);
        EXPECT_TRUE(colorNear(at(40, 10), Color4B::TRANSPARENT));
        EXPECT_TRUE(colorNear(at(40, 40), Color4B(255, 255, 255, 255)));
        sprite->setColor(Color3B(255, 0, 0));
        EXPECT_TRUE(colorNear(at(40, 40), Color4B(255, 0, 0, 255)));
        sprite->setOpacity(0);
        EXPECT_TRUE(colorNear(at(40, 40), Color4B::TRANSPARENT));
        // Back to the start, the second turn drawing in place where the first drew away.
        sprite->setPosition(10, 10);
        parent->setPosition(0, 0);
        sprite->setColor(Color3B::WHITE);
        sprite->setOpacity(255);
        ++draws;
    }
}

// A sprite drawing itself in its place keeps its world transform for those who ask (hit tests, points
// converted, children added later): each answer is where the sprite was last put, drawn or not since.
TEST_F(BatchingAndBlendTest, ASpriteDrawnInItsPlaceAnswersWhereItIs) {
    writeSheet("a", Color4B(255, 255, 255, 255));
    Node* root = Node::create();
    Node* parent = Node::create();
    root->addChild(parent);
    Sprite* sprite = Sprite::createFromFrameName("a_f0.png");
    parent->addChild(sprite);
    // drawnBefore tells whether frames are drawn between the move and the question. Without them
    // the answer cannot come from a transform that drawing has brought up to date.
    struct Step {
        Vec2 parentAt, spriteAt;
        bool drawnBefore;
    };
    const Step steps[] = {{{0, 0}, {10, 10}, true},
                          {{0, 30}, {10, 10}, true},
                          {{0, 30}, {40, 5}, true},
                          {{5, 30}, {40, 5}, false},
                          {{5, 30}, {20, 5}, true}};
    for (const Step& step : steps) {
        parent->setPosition(step.parentAt);
        sprite->setPosition(step.spriteAt);
        if (step.drawnBefore) {
            gl_->drawFrameInPlace(root);
            gl_->drawFrameInPlace(root);
        }
        // The parent is neither turned nor scaled, so the two positions simply add up: in the
        // fourth step (5, 30) + (40, 5) gives (45, 35).
        const Vec2 centre = step.parentAt + step.spriteAt;
        // Asked before the frame below is drawn, so that drawing cannot refresh the transform
        // first.
        EXPECT_TRUE(sprite->toWorldAnchored(Vec2::ZERO).fuzzyEquals(centre, 1e-4f))
            << centre.x << "," << centre.y;
        EXPECT_TRUE(colorNear(gl_->drawFrameInPlace(root)->getPixel(static_cast<int>(centre.x),
                                                                    63 - static_cast<int>(centre.y)),
                              Color4B(255, 255, 255, 255)));
    }
}

// Each case draws a fresh tree until it is still, makes one change, and checks pixels where a quad
// kept from before would give another colour. Many cases also check the place left behind or the
// sprite that did not change.
TEST_F(BatchingAndBlendTest, CachedQuadsOfAStillTreeFollowEveryChangeInIt) {
    writeSheet("a", Color4B(255, 255, 255, 255));
    writeSheet("b", Color4B(255, 0, 0, 255));
    const Color4B white(255, 255, 255, 255);
    const Color4B red(255, 0, 0, 255);
    const Color4B none = Color4B::TRANSPARENT;
    // A parent at (32, 32) holding a white 8 × 8 sprite centred at (12, 12) and a red one at (16, 16) over
    // it: (9, 9) is white alone, (14, 14) red over white, (19, 19) red alone.
    struct Tree {
        Node* root;
        Node* parent;
        // The sprites carry the same names as the colour constants above: t.white is a node, while
        // a plain `white` in a check is the expected colour.
        Sprite* white;
        Sprite* red;
    };
    struct Check {
        int x, y;
        Color4B color;
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        std::vector<Check> after;
    };
    const Case cases[] = {
        {"nothing", [](Tree&) {}, {{9, 9, white}, {14, 14, red}, {19, 19, red}}},
        {"the parent moves", [](Tree& t) { t.parent->setPosition(32, 52); }, {{9, 29, white}, {9, 9, none}}},
        {"the parent turns", [](Tree& t) { t.parent->setRotation(90); }, {{10, 50, white}, {9, 9, none}}},
        {"the parent scales", [](Tree& t) { t.parent->setScale(0.5f); }, {{21, 21, white}, {9, 9, none}}},
        // The parent, unturned itself, takes the turn of the root above it: (x, y) lands on (y, 64 - x).
        {"the root turns",
         [](Tree& t) {
             // For the white sprite at (12, 12) this gives (12, 52), and for the red one at (16,
             // 16) it gives (16, 48). Neither the parent nor the sprites are touched, so the
             // change has to reach them through two levels.
             t.root->setPosition(0, 64);
             t.root->setRotation(90);
         },
         {{12, 52, white}, {16, 47, red}, {9, 9, none}}},
        {"the parent hides", [](Tree& t) { t.parent->setVisible(false); }, {{9, 9, none}, {19, 19, none}}},
        {"a sprite hides", [](Tree& t) { t.red->setVisible(false); }, {{14, 14, white}, {19, 19, none}}},
        {"the parent fades (cascading)",
         [](Tree& t) {
             // Cascading has to be switched on for the parent's opacity to reach the sprites; the
             // sprites' own opacity is not set.
             t.parent->setOpacityCascades(true);
             t.parent->setOpacity(0);
         },
         {{9, 9, none}, {19, 19, none}}},
        {"the parent darkens (cascading)",
         [](Tree& t) {
             t.parent->setColorCascades(true);
             t.parent->setColor(Color3B(0, 0, 0));
         },
         {{9, 9, Color4B::BLACK}}},
        {"a sprite fades", [](Tree& t) { t.white->setOpacity(0); }, {{9, 9, none}, {19, 19, red}}},
        {"a sprite takes a frame of another sheet",
         [](Tree& t) { t.white->setFrame("b_f1.png"); },
         {{9, 9, red}}},
        {"a sprite shows a trimmed rectangle in the same size",
         [](Tree& t) { t.white->setTextureRect(Rect(0, 0, 4, 4), false, Size(8, 8)); },
         {{9, 9, none}, {11, 11, white}}},
        {"a sprite takes another texture",
         [](Tree& t) { t.white->setTexture(t.red->getTexture()); },
         {{9, 9, red}}},
        {"a sprite comes to the front", [](Tree& t) { t.white->setLocalZOrder(1); }, {{14, 14, white}}},
        {"a sprite is added",
         [](Tree& t) {
             // White and placed at (32 + 16, 32 + 16), far from both existing sprites, so it shows
             // only if the new child gets drawn along with the kept quads.
             Sprite* added = Sprite::createFromFrameName("a_f2.png");
             added->setPosition(16, 16);
             t.parent->addChild(added);
         },
         {{48, 48, white}, {9, 9, white}}},
        {"a sprite gets a child",
         [](Tree& t) {
             // The child comes from the red sheet and is drawn well outside the white sprite's own
             // square, so it cannot be mistaken for its parent.
             Sprite* child = Sprite::createFromFrameName("b_f2.png");
             child->setPosition(24, 24);
             t.white->addChild(child);
         },
         {{32, 32, red}, {9, 9, white}}},
        {"a sprite is removed",
         [](Tree& t) { t.red->removeFromParent(); },
         {{14, 14, white}, {19, 19, none}}},
        {"a sprite moves under a still one",
         [](Tree& t) { t.white->setPosition(-20, 0); },
         {{12, 32, white}, {9, 9, none}, {19, 19, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree{Node::create(), Node::create(), Sprite::createFromFrameName("a_f0.png"),
                  Sprite::createFromFrameName("b_f0.png")};
        tree.root->addChild(tree.parent);
        tree.parent->setPosition(32, 32);
        tree.white->setPosition(-20, -20);
        tree.red->setPosition(-16, -16);
        // Both sprites have the same z order, so the order of adding puts red above white; the
        // checks at (14, 14) depend on it.
        tree.parent->addChild(tree.white);
        tree.parent->addChild(tree.red);
        // Two frames in place, so that the second draws from the cache, then the change, drawn twice.
        gl_->drawFrameInPlace(tree.root);
        EXPECT_TRUE(colorNear(gl_->drawFrameInPlace(tree.root)->getPixel(9, 63 - 9), white));
        c.change(tree);
        // The first frame shows that the change was noticed, the second that whatever was kept
        // from the first is right as well.
        for (int frame = 0; frame < 2; ++frame) {
            Bitmap* drawn = gl_->drawFrameInPlace(tree.root);
            for (const Check& check : c.after) {
                EXPECT_TRUE(colorNear(drawn->getPixel(check.x, 63 - check.y), check.color))
                    << "at " << check.x << "," << check.y << " frame " << frame;
            }
        }
    }
}

} // namespace

// The drawing board on real pixels: strokes batched into one draw call with the pixels of stamps drawn
// one by one, the paint shown upright through the shipped programs of each mode, the eraser, the
// intelligent brush's pieces over frames, the slow clear, undo, copying and a GL context replaced.
#include "Custom/GraphicsBoard.h"
#include "Custom/GraphicsBoardTool.h"
#include "core/Stage.h"
#include "render/Bitmap.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::colorNear;
using testing_support::describe;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr float kFrame = 1.0f / 60.0f;

class GraphicsBoardTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The shipped programs.
        for (const char* mode : {"Color", "ColorWithPalette", "ColorWithStencil", "Stencil"}) {
            for (const char* kind : {".vsh", ".fsh"}) {
                const std::string name = std::string("Shaders/GraphicsBoard_") + mode + kind;
                std::ifstream in(std::string(VANTREL_ASSET_DIR) + "/" + name);
                std::stringstream text;
                text << in.rdbuf();
                ASSERT_FALSE(text.str().empty()) << name;
                assets_.write(name, text.str());
            }
        }
        // An 8 × 8 brush, opaque in its top half and half transparent below, so that its orientation shows.
        std::vector<Color4B> brush;
        for (int i = 0; i < 64; ++i) {
            brush.push_back(i < 32 ? Color4B(255, 255, 255, 255) : Color4B(255, 255, 255, 128));
        }
        writePicture("brush.png", 8, 8, brush);
        writePicture("solid.png", 16, 16, std::vector<Color4B>(256, Color4B(255, 255, 255, 255)));
        writePicture("half.png", 16, 16, std::vector<Color4B>(256, Color4B(255, 255, 255, 128)));
        scene_ = Scene::create();
        Stage::getInstance()->startWithScene(scene_);
        step();
    }

    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            Stage::getInstance()->runFrame(dt);
        }
    }

    // A blank board of width × height at (x, y) on the running scene.
    GraphicsBoard* board(float x, float y, float width, float height, const char* brush = "brush.png",
                         Color4B color = kRed) {
        GraphicsBoard* b = GraphicsBoard::Create(Rect(0, 0, width, height), brush, color);
        EXPECT_NE(b, nullptr);
        if (b) {
            b->setPosition(Vec2(x, y));
            scene_->addChild(b);
        }
        return b;
    }

    // The paint layer upright (top row first).
    static RefPtr<Bitmap> paint(GraphicsBoard* b) { return b->render_texture()->newImage(true); }

    // The paint at a point of the board's parent (the layer holds it upside down).
    static Color4B paintAt(GraphicsBoard* b, float x, float y) {
        RefPtr<Bitmap> image = b->render_texture()->newImage(false);
        const int row = image->getHeight() - static_cast<int>(y - b->getPosition().y);
        return image->getPixel(static_cast<int>(x - b->getPosition().x), row);
    }

    static int differingPixels(Bitmap* a, Bitmap* b, int tolerance = 0) {
        int differing = 0;
        for (int y = 0; y < a->getHeight(); ++y) {
            for (int x = 0; x < a->getWidth(); ++x) {
                differing += colorNear(a->getPixel(x, y), b->getPixel(x, y), tolerance) ? 0 : 1;
            }
        }
        return differing;
    }

    static int paintedPixels(Bitmap* image) {
        int painted = 0;
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                painted += image->getPixel(x, y).a != 0;
            }
        }
        return painted;
    }

    Scene* scene_ = nullptr;
};

// A piece of 200 stamps is one draw call into the paint layer, with the same pixels as the same 200
// stamps drawn one at a time (one draw call each).
TEST_F(GraphicsBoardTest, AStrokePieceIsOneDrawCallWithThePixelsOfStampsDrawnOneByOne) {
    gl_->reset(240, 64);
    GraphicsBoard* batched = board(8, 4, 220, 48);
    GraphicsBoard* single = board(8, 4, 220, 48);
    ASSERT_TRUE(batched && single);
    const Vec2 from(10, 20);
    const Vec2 to(210.5f, 31);
    const int before = gl_->renderer().getPendingDrawCalls();
    batched->BrushMove(from, to);
    EXPECT_EQ(gl_->renderer().getPendingDrawCalls() - before, 1);

    // The line's points: 200 of them (its length truncated), `to` left out.
    const int count = static_cast<int>(from.distance(to));
    ASSERT_EQ(count, 200);
    const int beforeSingle = gl_->renderer().getPendingDrawCalls();
    for (int i = 0; i < count; ++i) {
        single->BrushClick(from + (to - from) * (static_cast<float>(i) / count));
    }
    EXPECT_EQ(gl_->renderer().getPendingDrawCalls() - beforeSingle, count);

    RefPtr<Bitmap> a = paint(batched);
    RefPtr<Bitmap> b = paint(single);
    EXPECT_GT(paintedPixels(a.get()), 200 * 8);
    EXPECT_EQ(differingPixels(a.get(), b.get()), 0);
}

// Moves of length 1 or less stamp nothing; 1.5 stamps once, at `from`; a click outside the board stamps
// nothing.
TEST_F(GraphicsBoardTest, ShortMovesAndClicksOutsideTheBoard) {
    gl_->reset(64, 64);
    GraphicsBoard* b = board(8, 4, 48, 48);
    GraphicsBoard* clicked = board(8, 4, 48, 48);
    ASSERT_TRUE(b && clicked);
    b->BrushMove(Vec2(20, 20), Vec2(21, 20));
    b->BrushMove(Vec2(30, 30), Vec2(30.5f, 30.5f));
    EXPECT_EQ(paintedPixels(paint(b).get()), 0);
    b->BrushClick(Vec2(4, 30));
    b->BrushClick(Vec2(30, 60));
    EXPECT_EQ(paintedPixels(paint(b).get()), 0);

    b->BrushMove(Vec2(20, 20), Vec2(21.5f, 20));
    clicked->BrushClick(Vec2(20, 20));
    EXPECT_EQ(paintedPixels(paint(b).get()), 64);
    EXPECT_EQ(differingPixels(paint(b).get(), paint(clicked).get()), 0);
}

// Mode 0 over an opaque black picture: the strokes show upright where they were made, everything else
// is transparent, so the board never hides what lies under it.
TEST_F(GraphicsBoardTest, ModeZeroShowsTheStrokesUprightAndLeavesTheRestTransparent) {
    gl_->reset(64, 64);
    GraphicsBoard* b = board(8, 4, 48, 48);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->mode(), kGraphicsBoardModeColor);
    b->BrushClick(Vec2(30, 30));
    step();
    Bitmap* frame = gl_->readFrame();
    // Frame pixel (x, y from the bottom) is picture row 63 − y. The brush's opaque half is on top.
    auto at = [&](int x, int y) { return frame->getPixel(x, 63 - y); };
    EXPECT_TRUE(colorNear(at(30, 32), kRed)) << describe(at(30, 32));
    EXPECT_TRUE(colorNear(at(30, 27), Color4B(128, 0, 0, 128))) << describe(at(30, 27));
    for (auto [x, y] : {std::pair{10, 6}, {50, 50}, {30, 40}, {2, 2}}) {
        EXPECT_TRUE(colorNear(at(x, y), Color4B::TRANSPARENT)) << x << "," << y << " " << describe(at(x, y));
    }
}

// The eraser keeps the paint until it rubs, then takes away paint in proportion to its alpha; with
// clear it fills the layer with opaque black to be rubbed away.
TEST_F(GraphicsBoardTest, EraserRemovesPaintInProportionToItsAlpha) {
    gl_->reset(64, 64);
    GraphicsBoard* b = board(0, 0, 64, 64, "solid.png");
    ASSERT_NE(b, nullptr);
    b->BrushClick(Vec2(32, 32));
    b->SetEraser(Sprite::create("half.png"), false);
    EXPECT_TRUE(colorNear(paint(b)->getPixel(32, 32), kRed));
    b->BrushClick(Vec2(32, 32));
    EXPECT_TRUE(colorNear(paint(b)->getPixel(32, 32), Color4B(127, 0, 0, 127)))
        << describe(paint(b)->getPixel(32, 32));
    b->BrushClick(Vec2(32, 32));
    EXPECT_TRUE(colorNear(paint(b)->getPixel(32, 32), Color4B(64, 0, 0, 64)))
        << describe(paint(b)->getPixel(32, 32));
    // The brush comes back with its colour.
    b->SetBrush(Sprite::create("solid.png"), Color4B(0, 0, 255, 255));
    b->BrushClick(Vec2(32, 32));
    EXPECT_TRUE(colorNear(paint(b)->getPixel(32, 32), Color4B(0, 0, 255, 255)));

    b->SetEraser(nullptr, true);
    EXPECT_TRUE(colorNear(paint(b)->getPixel(3, 60), Color4B(0, 0, 0, 255)));
    b->BrushClick(Vec2(10, 10));
    EXPECT_TRUE(colorNear(paintAt(b, 10, 10), Color4B::TRANSPARENT));
    EXPECT_TRUE(colorNear(paintAt(b, 30, 10), Color4B(0, 0, 0, 255)));
    b->ClearRenderTexture();
    EXPECT_EQ(paintedPixels(paint(b).get()), 0);
}

// 450 points are drawn as pieces of 200, 200 and 50 on three frames; a short move made meanwhile waits
// behind them.
TEST_F(GraphicsBoardTest, IntelligentBrushDrawsOnePieceAFrameInOrder) {
    gl_->reset(480, 64);
    GraphicsBoard* b = board(0, 0, 480, 64);
    ASSERT_NE(b, nullptr);
    b->BrushMoveIntelligent(Vec2(10, 40), Vec2(460, 40));
    b->BrushMoveIntelligent(Vec2(10, 10), Vec2(60, 10));
    EXPECT_FALSE(b->IsBrushIntelligentDone());
    // Columns painted on the line of the long move (row 40 from the bottom) and of the short one.
    auto painted = [&](float x, float y) { return paintAt(b, x, y).a != 0; };
    EXPECT_FALSE(painted(20, 40));
    EXPECT_FALSE(painted(20, 10));
    const struct {
        int frame;
        bool firstPiece, secondPiece, lastPiece, shortMove, done;
    } expected[] = {
        {1, true, false, false, false, false},
        {2, true, true, false, false, false},
        {3, true, true, true, false, false},
        {4, true, true, true, true, true},
    };
    for (const auto& e : expected) {
        step();
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_EQ(painted(100, 40), e.firstPiece);
        EXPECT_EQ(painted(205, 40), e.firstPiece);
        EXPECT_EQ(painted(300, 40), e.secondPiece);
        EXPECT_EQ(painted(440, 40), e.lastPiece);
        EXPECT_EQ(painted(30, 10), e.shortMove);
        EXPECT_EQ(b->IsBrushIntelligentDone(), e.done);
    }
    // A short move with nothing pending is drawn at once.
    b->BrushMoveIntelligent(Vec2(100, 20), Vec2(150, 20));
    EXPECT_TRUE(painted(120, 20));
    EXPECT_TRUE(b->IsBrushIntelligentDone());
}

// The slow clear: paint in the corners (outside the inscribed circle) goes with the first frame, the rest
// is scaled by the progress each frame, and after about 2 s, at any frame rate, the clear stops.
TEST_F(GraphicsBoardTest, SlowClearWipesCornersAtOnceFadesTheRestAndStopsAfterTwoSeconds) {
    gl_->reset(64, 32);
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f, 0.3f}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        GraphicsBoard* b = board(0, 0, 64, 32, "solid.png");
        ASSERT_NE(b, nullptr);
        b->BrushClick(Vec2(32, 16));
        b->BrushClick(Vec2(3, 3));
        EXPECT_TRUE(colorNear(paintAt(b, 1, 2), kRed));
        b->ClearRenderTextureSlowly();
        step(1, dt);
        const int kept = static_cast<int>(255 * (1.0f - dt * 0.5f) + 0.5f);
        EXPECT_TRUE(colorNear(paintAt(b, 32, 16), Color4B(kept, 0, 0, kept), 3))
            << describe(paintAt(b, 32, 16));
        EXPECT_TRUE(colorNear(paintAt(b, 1, 2), Color4B::TRANSPARENT)) << describe(paintAt(b, 1, 2));
        // Still fading some frames before the end: fresh paint is scaled by what is left.
        const int framesToEnd = static_cast<int>(2.0f / dt + 1e-3f);
        step(framesToEnd - 3, dt);
        b->BrushClick(Vec2(32, 16));
        step(1, dt);
        EXPECT_LT(paintAt(b, 32, 16).a, 250);
        // Past 2 s the clear has stopped: fresh paint stays.
        step(3, dt);
        b->BrushClick(Vec2(32, 16));
        step(3, dt);
        EXPECT_TRUE(colorNear(paintAt(b, 32, 16), kRed)) << describe(paintAt(b, 32, 16));
        b->removeFromParent();
    }
}

// Each mode's program over a picture whose left half is opaque green and right half transparent, white
// paint over the top half of the board.
TEST_F(GraphicsBoardTest, EachModeCombinesPaintAndPictureAsItsNameSays) {
    gl_->reset(32, 32);
    std::vector<Color4B> picture;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.push_back(x < 16 ? Color4B(0, 255, 0, 255) : Color4B::TRANSPARENT);
        }
    }
    writePicture("picture.png", 32, 32, picture);
    constexpr Color4B kWhite{255, 255, 255, 255};
    constexpr Color4B kGreen{0, 255, 0, 255};
    constexpr Color4B kNone = Color4B::TRANSPARENT;
    const struct {
        EGraphicsBoardMode mode;
        Color4B paintedOverPicture, paintedOverNothing, pictureAlone;
    } cases[] = {
        {kGraphicsBoardModeColor, kWhite, kWhite, kNone},
        {kGraphicsBoardModeColorWithPalette, kGreen, kNone, kNone},
        {kGraphicsBoardModeColorWithStencil, kWhite, kNone, kGreen},
        {kGraphicsBoardModeStencil, kWhite, kNone, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        GraphicsBoard* b = GraphicsBoard::Create("picture.png", "solid.png", c.mode, kWhite);
        ASSERT_NE(b, nullptr);
        b->setAnchorPoint(Vec2::ZERO);
        scene_->addChild(b);
        b->BrushMove(Vec2(0, 24), Vec2(32, 24));
        step();
        Bitmap* frame = gl_->readFrame();
        EXPECT_TRUE(colorNear(frame->getPixel(6, 6), c.paintedOverPicture))
            << describe(frame->getPixel(6, 6));
        EXPECT_TRUE(colorNear(frame->getPixel(26, 6), c.paintedOverNothing))
            << describe(frame->getPixel(26, 6));
        EXPECT_TRUE(colorNear(frame->getPixel(6, 28), c.pictureAlone)) << describe(frame->getPixel(6, 28));
        b->removeFromParent();
    }
    testing_support::LogCapture log;
    EXPECT_EQ(GraphicsBoard::Create("missing.png", "solid.png", kGraphicsBoardModeColor, kWhite), nullptr);
    EXPECT_TRUE(log.contains("missing.png"));
}

// Undo puts back the paint as it was pushed; copying a board gives the same paint; the draw rate is the
// painted share of the layer.
TEST_F(GraphicsBoardTest, UndoCopyAndDrawRate) {
    gl_->reset(64, 32);
    GraphicsBoard* b = board(0, 0, 64, 32);
    ASSERT_NE(b, nullptr);
    GraphicsBoardTool* tool = GraphicsBoardTool::Create(b);
    ASSERT_NE(tool, nullptr);
    EXPECT_FLOAT_EQ(tool->CountDrawRate(), 0.0f);
    b->BrushMove(Vec2(5, 5), Vec2(40, 20));
    RefPtr<Bitmap> pushed = paint(b);
    tool->PushRender();
    ASSERT_EQ(tool->render_sprites().size(), 1u);
    b->SetBrush(Sprite::create("solid.png"), Color4B(0, 0, 255, 255));
    b->BrushClick(Vec2(30, 16));
    EXPECT_GT(differingPixels(paint(b).get(), pushed.get()), 0);
    tool->PopRender();
    EXPECT_TRUE(tool->render_sprites().empty());
    EXPECT_EQ(differingPixels(paint(b).get(), pushed.get()), 0);
    tool->PopRender();
    EXPECT_EQ(differingPixels(paint(b).get(), pushed.get()), 0);

    GraphicsBoard* copy = board(0, 0, 16, 16);
    ASSERT_NE(copy, nullptr);
    copy->CopyFrom(b);
    EXPECT_EQ(copy->graphics_board_size(), Size(64, 32));
    EXPECT_EQ(differingPixels(paint(copy).get(), pushed.get()), 0);

    b->ClearRenderTexture();
    b->BrushClick(Vec2(32, 16));
    EXPECT_FLOAT_EQ(tool->CountDrawRate(), 256.0f / (64 * 32));
    EXPECT_FLOAT_EQ(tool->last_draw_rate(), 256.0f / (64 * 32));
    tool->PushRender();
    tool->ClearRenders(true);
    EXPECT_TRUE(tool->render_sprites().empty());
    EXPECT_FLOAT_EQ(tool->CountDrawRate(), 0.0f);

    testing_support::LogCapture log;
    EXPECT_EQ(GraphicsBoardTool::Create(nullptr), nullptr);
    EXPECT_EQ(log.errorCount(), 1);
}

// On a new GL context (Android, back from the background) the board shows the same paint through the
// same program without being told: the binding holds the program and the paint layer, which make
// themselves again, and the paint read back at the pause.
TEST_F(GraphicsBoardTest, TheBoardDrawsTheSamePaintAfterTheContextIsReplaced) {
    gl_->reset(64, 64);
    GraphicsBoard* b = board(8, 4, 48, 48);
    ASSERT_NE(b, nullptr);
    b->BrushMove(Vec2(10, 10), Vec2(50, 40));
    step();
    RefPtr<Bitmap> before = gl_->readFrame();
    Stage::getInstance()->contextMayBeLost();
    gl_->view().end();
    ASSERT_TRUE(gl_->view().create(64, 64));
    gl_->reset(64, 64);
    Stage::getInstance()->contextReplaced();
    step();
    EXPECT_EQ(differingPixels(gl_->readFrame(), before.get()), 0);
    // Drawing goes on into the rebuilt layer, and the program applied again changes nothing.
    b->listenBackToForeground(nullptr);
    b->BrushClick(Vec2(40, 12));
    step();
    Bitmap* after = gl_->readFrame();
    EXPECT_TRUE(colorNear(after->getPixel(40, 63 - 14), kRed)) << describe(after->getPixel(40, 63 - 14));
}

} // namespace

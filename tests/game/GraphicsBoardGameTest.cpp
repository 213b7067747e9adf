// The drawing board as the game menu uses it, without GL (the null render device): made from the
// shipped brush over the visible rectangle, long strokes drained one piece a frame, a missing picture
// reported and survived.
#include "Custom/GraphicsBoard.h"

#include "scene/RenderTexture.h"
#include "scene/Sprite.h"
#include "support/EndEngine.h"
#include "support/LogCapture.h"
#include "support/StageFixture.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

class GraphicsBoardGameTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        auto* files = engine::Files::getInstance();
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(std::string(VANTREL_SOURCE_DIR) + "/assets");
        files->setSearchPaths({});
    }
    void TearDown() override {
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        StageFixture::TearDown();
    }

    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(GraphicsBoardGameTest, TheGameMenusBoardDrainsLongStrokesOnePieceAFrame) {
    GraphicsBoard* board = GraphicsBoard::Create(engine::Rect(0, 0, 640, 900), "ui/pen/brush.png",
                                                 engine::Color4B(255, 0, 0, 255));
    ASSERT_NE(board, nullptr);
    board->setAnchorPoint(Vec2::ZERO);
    node_->addChild(board);
    EXPECT_EQ(board->graphics_board_size(), engine::Size(640, 900));
    ASSERT_NE(board->render_texture(), nullptr);
    EXPECT_EQ(board->native_sprite()->getParent(), board);
    EXPECT_EQ(board->render_texture()->getParent(), nullptr);

    // A finger swept 650 points and then 30 more: four pieces (200, 200, 200, 50) and the short move
    // behind them, one a frame.
    board->BrushMoveIntelligent(Vec2(0, 100), Vec2(650, 100));
    board->BrushMoveIntelligent(Vec2(650, 100), Vec2(650, 130));
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_FALSE(board->IsBrushIntelligentDone()) << "frame " << frame;
        step();
    }
    EXPECT_TRUE(board->IsBrushIntelligentDone());

    // Brush and eraser as the game menu switches them.
    engine::Sprite* brush = engine::Sprite::create("ui/pen/brush.png");
    ASSERT_NE(brush, nullptr);
    brush->setScale(0.3f);
    board->SetBrush(brush, engine::Color4B(130, 200, 140, 255));
    EXPECT_EQ(board->graphics_sprite(), brush);
    EXPECT_EQ(board->graphics_sprite()->getColor(), (engine::Color3B{130, 200, 140}));
    engine::Sprite* eraser = engine::Sprite::create("ui/pen/clean_brush.png");
    ASSERT_NE(eraser, nullptr);
    board->SetEraser(eraser, false);
    EXPECT_EQ(board->graphics_sprite(), eraser);
    board->SetEraser(nullptr, false);
    EXPECT_EQ(board->graphics_sprite(), eraser);
}

TEST_F(GraphicsBoardGameTest, AMissingBrushIsReportedAndStrokesAreSkipped) {
    testing_support::LogCapture log;
    GraphicsBoard* board = GraphicsBoard::Create(engine::Rect(0, 0, 64, 64), "ui/pen/no_such_brush.png",
                                                 engine::Color4B(255, 0, 0, 255));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(log.contains("ui/pen/no_such_brush.png"));
    node_->addChild(board);
    log.clear();
    board->BrushMoveIntelligent(Vec2(0, 0), Vec2(500, 0));
    board->BrushClick(Vec2(10, 10));
    step(3);
    EXPECT_TRUE(board->IsBrushIntelligentDone());
    EXPECT_TRUE(log.contains("no brush"));
    // A rectangle without area makes no board.
    log.clear();
    EXPECT_EQ(GraphicsBoard::Create(engine::Rect(0, 0, 0, 64), "ui/pen/brush.png", engine::Color4B()),
              nullptr);
    EXPECT_GT(log.errorCount(), 0);
}

// The game ends the engine before it clears its layouts: a board with strokes pending and a slow clear
// running goes quietly after the stage.
TEST_F(GraphicsBoardGameTest, ABoardMayOutliveTheStage) {
    engine::RefPtr<GraphicsBoard> board = GraphicsBoard::Create(
        engine::Rect(0, 0, 64, 64), "ui/pen/brush.png", engine::Color4B(255, 0, 0, 255));
    ASSERT_NE(board, nullptr);
    node_->addChild(board.get());
    board->BrushMoveIntelligent(Vec2(0, 10), Vec2(600, 10));
    board->ClearRenderTextureSlowly();
    step();
    board->removeFromParent();
    testing_support::LogCapture log;
    testing_support::endEngine();
    board = nullptr;
    EXPECT_EQ(log.errorCount(), 0);
}

} // namespace

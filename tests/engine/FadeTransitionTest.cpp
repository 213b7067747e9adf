// The fade transition between scenes: the order and frames of the lifecycle calls of both scenes, what
// is drawn in each half, and a transition taken off before its end.
#include "actions/FadeTransition.h"
#include "base/AffineTransform.h"
#include "base/RefPtr.h"
#include "core/Stage.h"
#include "scene/SolidLayer.h"
#include "support/EndEngine.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A scene that logs its lifecycle calls and drawing with the number of the frame they happen in.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(const std::string& name, Log& log) {
        auto* scene = new LoggingScene(name, log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        record("enter");
        Scene::onEnter();
    }
    void onEntered() override {
        record("enter done");
        Scene::onEntered();
    }
    void onExiting() override {
        record("exit start");
        Scene::onExiting();
    }
    void onExit() override {
        record("exit");
        Scene::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Scene::cleanup();
    }
    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override {
        visited_ = true;
        Scene::visit(renderer, parentTransform, parentDirty);
    }
    bool takeVisited() { return std::exchange(visited_, false); }

private:
    LoggingScene(std::string name, Log& log)
        : name_(std::move(name))
        , log_(log) {}
    void record(const char* what) {
        // During frame n the stage has completed n - 1 frames.
        auto frame = Stage::getInstance()->getFrameCount() + 1;
        log_.push_back(std::to_string(frame) + " " + name_ + " " + what);
    }

    std::string name_;
    Log& log_;
    bool visited_ = false;
};

class FadeTransitionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        outgoing_ = LoggingScene::create("out", log_);
        incoming_ = LoggingScene::create("in", log_);
        // Held by the test so that they can be inspected after the stage lets go.
        outgoing_->retain();
        incoming_->retain();
        Stage::getInstance()->startWithScene(outgoing_);
        step();
        log_.clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        outgoing_->release();
        incoming_->release();
    }

    Log log_;
    LoggingScene* outgoing_ = nullptr;
    LoggingScene* incoming_ = nullptr;
};

TEST_F(FadeTransitionTest, IncomingEntersWhenTheFadeStartsAndOutgoingExitsWhenItEnds) {
    Stage* director = Stage::getInstance();
    auto* transition = FadeTransition::create(0.2f, incoming_);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getOutgoingScene(), outgoing_);
    director->switchScene(transition);
    // Frame 2 switches to the transition; 0.2 s is 12 frames of 1/60 s more.
    step();
    EXPECT_EQ(director->getRunningScene(), transition);
    EXPECT_EQ(log_, (Log{"2 out exit start", "2 in enter"}));
    step(11);
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_EQ(director->getRunningScene(), transition);
    step();
    EXPECT_EQ(log_,
              (Log{"2 out exit start", "2 in enter", "14 out exit", "14 in enter done", "14 out cleanup"}));
    EXPECT_EQ(director->getRunningScene(), incoming_);
    EXPECT_TRUE(incoming_->isRunning());
    EXPECT_FALSE(outgoing_->isRunning());
    step(5);
    EXPECT_EQ(log_.size(), 5u);
}

TEST_F(FadeTransitionTest, DrawsTheOutgoingSceneThenTheIncomingOneUnderAColourLayer) {
    // Held past its end, when the stage lets go of it, to read its colour layer.
    RefPtr<FadeTransition> transition = FadeTransition::create(0.2f, incoming_, Color3B{255, 255, 255});
    Stage::getInstance()->switchScene(transition);
    step();
    auto* layer = dynamic_cast<SolidLayer*>(transition->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), (Color3B{255, 255, 255}));
    std::vector<int> opacities;
    std::vector<char> shown;
    for (int i = 0; i < 12; ++i) {
        step();
        opacities.push_back(layer->getOpacity());
        if (i < 11) {
            transition->visit(nullptr, AffineTransform::IDENTITY, false);
            shown.push_back(outgoing_->takeVisited() ? 'o' : (incoming_->takeVisited() ? 'i' : '-'));
        }
    }
    // Covered after 0.1 s, clear again after 0.2 s (to within the rounding of half steps).
    const int expected[] = {43, 85, 128, 170, 213, 255, 213, 170, 128, 85, 43, 0};
    for (std::size_t i = 0; i < opacities.size(); ++i) {
        EXPECT_NEAR(opacities[i], expected[i], 1) << "frame " << i + 1;
    }
    EXPECT_EQ(opacities[5], 255);
    EXPECT_EQ(opacities[11], 0);
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "oooooiiiiii");
}

TEST_F(FadeTransitionTest, TakenOffBeforeItsEndExitsBothScenesOnce) {
    Stage::getInstance()->switchScene(FadeTransition::create(0.2f, incoming_));
    step(4);
    log_.clear();
    testing_support::endEngine();
    EXPECT_EQ(log_, (Log{"6 out exit", "6 in exit start", "6 in exit", "6 out cleanup", "6 in cleanup"}));
    EXPECT_FALSE(incoming_->isRunning());
    EXPECT_FALSE(outgoing_->isRunning());
}

TEST_F(FadeTransitionTest, ASecondTransitionDuringTheFirstFadesFromItAndEndsItsScenesOnce) {
    Stage* director = Stage::getInstance();
    director->switchScene(FadeTransition::create(0.2f, incoming_));
    step(4);
    LoggingScene* third = LoggingScene::create("third", log_);
    auto* second = FadeTransition::create(0.2f, third);
    director->switchScene(second);
    step();
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(log_, (Log{"2 out exit start", "2 in enter", "6 third enter"}));
    // The first fade ends on frame 14 without handing over; the second one ends on frame 18.
    step(11);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(log_.size(), 3u);
    step();
    EXPECT_EQ(director->getRunningScene(), third);
    EXPECT_EQ(log_, (Log{"2 out exit start", "2 in enter", "6 third enter", "18 out exit", "18 in exit start",
                         "18 in exit", "18 third enter done", "18 out cleanup", "18 in cleanup"}));
    EXPECT_TRUE(third->isRunning());
    EXPECT_FALSE(incoming_->isRunning());
}

} // namespace

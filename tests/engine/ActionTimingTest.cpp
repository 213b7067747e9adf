// Timing of composed actions frame by frame: sequences, spawns and repeats nested in each other, with
// zero-duration parts and time carried over child boundaries; repeat forever without drift; blinking;
// paused targets; stopping by tag.
#include "actions/ActionRunner.h"
#include "actions/Blink.h"
#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/MoveBy.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "core/Stage.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/StageFixture.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class ActionTimingTest : public testing_support::StageFixture {
protected:
    // A call action that logs `name` with the number of the frame it runs in.
    Call* mark(const std::string& name) {
        return Call::create([this, name] { log_.emplace_back(name, frame_); });
    }
    void stepCounting(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            step(1, dt);
        }
    }

    int frame_ = 0;
    std::vector<std::pair<std::string, int>> log_;
};

using Log = std::vector<std::pair<std::string, int>>;

TEST_F(ActionTimingTest, NestedSequenceSpawnAndRepeatRunEachPartOnItsExactFrame) {
    node_->runAction(Sequence::create({
        Delay::create(0.0f),
        mark("a"),
        MoveBy::create(0.1f, {60.0f, 0.0f}),
        Spawn::create({mark("b"), Delay::create(0.05f), Sequence::create({Delay::create(0.0f), mark("c")})}),
        Repeat::create(Sequence::create({Delay::create(0.05f), mark("r")}), 3),
        Repeat::create(mark("z"), 2),
        mark("d"),
    }));
    stepCounting(1);
    // The zero delay and the call after it both run in the first step.
    EXPECT_EQ(log_, (Log{{"a", 1}}));
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
    stepCounting(4);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50.0f);
    stepCounting(1);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
    EXPECT_EQ(log_, (Log{{"a", 1}, {"b", 6}, {"c", 6}}));
    stepCounting(20);
    EXPECT_EQ(
        log_,
        (Log{
            {"a", 1}, {"b", 6}, {"c", 6}, {"r", 12}, {"r", 15}, {"r", 18}, {"z", 18}, {"z", 18}, {"d", 18}}));
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

TEST_F(ActionTimingTest, TimePastTheEndOfOnePartCarriesIntoTheNextInTheSameStep) {
    node_->runAction(Sequence::create(
        {MoveBy::create(0.1f, {100.0f, 0.0f}), mark("turn"), MoveBy::create(0.1f, {0.0f, 100.0f})}));
    stepCounting(3, 0.04f);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    EXPECT_NEAR(node_->getPositionY(), 20.0f, 1e-3f);
    EXPECT_EQ(log_, (Log{{"turn", 3}}));
    stepCounting(2, 0.04f);
    EXPECT_EQ(node_->getPositionY(), 100.0f);
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

TEST_F(ActionTimingTest, RepeatCarriesTimeAcrossRoundsWithinOneStep) {
    // Rounds of 0.05 s stepped by 0.12 s: two rounds end in the first step, the third is 0.02 s in.
    node_->runAction(Repeat::create(Sequence::create({MoveBy::create(0.05f, {10.0f, 0.0f}), mark("r")}), 4));
    stepCounting(1, 0.12f);
    EXPECT_EQ(log_, (Log{{"r", 1}, {"r", 1}}));
    EXPECT_NEAR(node_->getPositionX(), 24.0f, 1e-3f);
    stepCounting(1, 0.12f);
    EXPECT_EQ(log_.size(), 4u);
    EXPECT_EQ(node_->getPositionX(), 40.0f);
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsPeriodWithoutDrift) {
    node_->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(0.25f, {10.0f, 0.0f}), mark("round")})));
    // 0.1 s steps do not divide the 0.25 s round: only carrying the overflow keeps 4 rounds a second.
    stepCounting(100, 0.1f);
    EXPECT_EQ(log_.size(), 40u);
    EXPECT_NEAR(node_->getPositionX(), 400.0f, 1e-2f);
    // At 1/60 s a round ends on every 15th frame.
    log_.clear();
    frame_ = 0;
    node_->stopAllActions();
    node_->runAction(RepeatForever::create(Sequence::create({Delay::create(0.25f), mark("tick")})));
    stepCounting(600);
    ASSERT_EQ(log_.size(), 40u);
    for (std::size_t i = 0; i < log_.size(); ++i) {
        EXPECT_EQ(log_[i].second, static_cast<int>(15 * (i + 1)));
    }
    EXPECT_EQ(node_->getRunningActionCount(), 1u);
}

TEST_F(ActionTimingTest, BlinkTogglesVisibilityTimesInItsDuration) {
    // Two blinks in 0.4 s: each 0.2 s blink is hidden for its first half.
    node_->runAction(Blink::create(0.4f, 2));
    std::vector<bool> visible;
    for (int i = 0; i < 24; ++i) {
        step();
        visible.push_back(node_->isVisible());
    }
    std::vector<bool> expected;
    for (int f = 1; f <= 24; ++f) {
        double t = f / 60.0;
        expected.push_back(t >= 0.4 - 1e-6 || (t >= 0.1 - 1e-6 && t < 0.2 - 1e-6) || (t >= 0.3 - 1e-6));
    }
    EXPECT_EQ(visible, expected);
    // Stopped while hidden, it still gives the node its visibility back.
    node_->runAction(Blink::create(0.4f, 2));
    step();
    ASSERT_FALSE(node_->isVisible());
    node_->stopAllActions();
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionTimingTest, ActionsOfAPausedTargetDoNotAdvance) {
    node_->runAction(MoveBy::create(0.5f, {30.0f, 0.0f}));
    step(10);
    node_->pause();
    step(10);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
    node_->resume();
    step(20);
    EXPECT_EQ(node_->getPositionX(), 30.0f);
    // A node that is not on stage keeps its actions paused until it enters.
    Node* offstage = Node::create();
    offstage->runAction(MoveBy::create(0.1f, {5.0f, 0.0f}));
    step(10);
    EXPECT_EQ(offstage->getPositionX(), 0.0f);
    scene_->addChild(offstage);
    step(6);
    EXPECT_EQ(offstage->getPositionX(), 5.0f);
}

TEST_F(ActionTimingTest, StoppingByTagStopsOnlyTheTaggedActions) {
    Action* a = MoveBy::create(1.0f, {60.0f, 0.0f});
    Action* b = MoveBy::create(1.0f, {0.0f, 60.0f});
    Action* c = RepeatForever::create(Sequence::create({Delay::create(0.1f), mark("c")}));
    a->setTag(7);
    b->setTag(8);
    c->setTag(7);
    node_->runAction(a);
    node_->runAction(b);
    node_->runAction(c);
    EXPECT_EQ(node_->getActionByTag(8), b);
    step(6);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getRunningActionCount(), 2u);
    EXPECT_EQ(node_->getActionByTag(7), c);
    step(6);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 6.0f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 12.0f);
    node_->stopAllActionsByTag(7);
    step(12);
    // Once at 0.1 s and once at 0.2 s, before it was stopped.
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->getRunningActionCount(), 1u);
}

} // namespace

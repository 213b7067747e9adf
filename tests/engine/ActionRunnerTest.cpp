// The action runner under the changes that actions make to it while it steps them: actions started
// and stopped from call actions, targets kept alive by their actions, and many targets coming and going.
#include "actions/ActionRunner.h"
#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "core/Stage.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/StageFixture.h"

#include <vector>

using namespace engine;

namespace {

using ActionRunnerTest = testing_support::StageFixture;

// Counts its own destruction.
class CountedNode : public Node {
public:
    explicit CountedNode(int& destroyed)
        : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST_F(ActionRunnerTest, ACallbackThatReplacesItsNodesActionsCancelsTheRestAndStartsTheNewOneNextFrame) {
    int laterCalls = 0;
    node_->runAction(Sequence::create({Delay::create(0.05f), Call::create([this] {
                                           node_->stopAllActions();
                                           node_->runAction(MoveBy::create(0.1f, {60.0f, 0.0f}));
                                       }),
                                       Call::create([&] { ++laterCalls; })}));
    // Would run after the sequence in the same frame had it not been stopped.
    node_->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.05f), Call::create([&] { ++laterCalls; })})));
    step(3);
    EXPECT_EQ(node_->getRunningActionCount(), 1u);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    step(6);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

TEST_F(ActionRunnerTest, ANodeLivesUntilItsLastActionEnds) {
    int destroyed = 0;
    auto* node = new CountedNode(destroyed);
    node->init();
    scene_->addChild(node);
    node->runAction(MoveBy::create(0.1f, {1.0f, 0.0f}));
    node->runAction(Delay::create(0.2f));
    node->removeFromParent(false);
    node->release();
    EXPECT_EQ(destroyed, 0);
    // Off stage the node's actions are paused: resume them by hand to let them run out.
    Stage::getInstance()->getActionRunner()->resumeTarget(node);
    step(6);
    EXPECT_EQ(destroyed, 0);
    step(6);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ActionRunnerTest, ManyTargetsComingAndGoingKeepTheCountsRight) {
    ActionRunner* manager = Stage::getInstance()->getActionRunner();
    int destroyed = 0;
    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        auto* node = new CountedNode(destroyed);
        node->init();
        node->autorelease();
        scene_->addChild(node);
        node->runAction(MoveBy::create(0.05f * (i % 4 + 1), {1.0f, 0.0f}));
        node->runAction(RepeatForever::create(MoveBy::create(0.1f, {0.0f, 1.0f})));
        nodes.push_back(node);
    }
    EXPECT_EQ(manager->getRunningActionCount(), 600u);
    step(3);
    EXPECT_EQ(manager->getRunningActionCount(), 525u);
    // Half the nodes leave with cleanup: their actions go at once.
    for (std::size_t i = 0; i < nodes.size(); i += 2) {
        nodes[i]->removeFromParent();
    }
    EXPECT_EQ(destroyed, 150);
    step(9);
    EXPECT_EQ(manager->getRunningActionCount(), 150u);
    scene_->removeAllChildren();
    EXPECT_EQ(destroyed, 300);
    EXPECT_EQ(manager->getRunningActionCount(), 0u);
    step();
    // The manager still works for new targets afterwards.
    node_ = Node::create();
    scene_->addChild(node_);
    node_->runAction(MoveBy::create(0.05f, {3.0f, 0.0f}));
    step(3);
    EXPECT_EQ(node_->getPositionX(), 3.0f);
}

} // namespace

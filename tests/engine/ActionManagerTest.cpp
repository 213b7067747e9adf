// The action manager under the changes that actions make to it while it steps them: actions started
// and stopped from call actions, targets kept alive by their actions, and many targets coming and going.
#include "actions/ActionManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "core/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/StageFixture.h"

#include <vector>

using namespace engine;

namespace {

using ActionManagerTest = testing_support::StageFixture;

// Counts its own destruction.
class CountedNode : public Node {
public:
    explicit CountedNode(int& destroyed)
        : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST_F(ActionManagerTest, ACallbackThatReplacesItsNodesActionsCancelsTheRestAndStartsTheNewOneNextFrame) {
    int laterCalls = 0;
    node_->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([this] {
                                           node_->stopAllActions();
                                           node_->runAction(MoveBy::create(0.1f, {60.0f, 0.0f}));
                                       }),
                                       CallFunc::create([&] { ++laterCalls; })}));
    // Would run after the sequence in the same frame had it not been stopped.
    node_->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++laterCalls; })})));
    step(3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    step(6);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ANodeLivesUntilItsLastActionEnds) {
    int destroyed = 0;
    auto* node = new CountedNode(destroyed);
    node->init();
    scene_->addChild(node);
    node->runAction(MoveBy::create(0.1f, {1.0f, 0.0f}));
    node->runAction(DelayTime::create(0.2f));
    node->removeFromParentAndCleanup(false);
    node->release();
    EXPECT_EQ(destroyed, 0);
    // Off stage the node's actions are paused: resume them by hand to let them run out.
    Director::getInstance()->getActionManager()->resumeTarget(node);
    step(6);
    EXPECT_EQ(destroyed, 0);
    step(6);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ActionManagerTest, ManyTargetsComingAndGoingKeepTheCountsRight) {
    ActionManager* manager = Director::getInstance()->getActionManager();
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
    EXPECT_EQ(manager->getNumberOfRunningActions(), 600u);
    step(3);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 525u);
    // Half the nodes leave with cleanup: their actions go at once.
    for (std::size_t i = 0; i < nodes.size(); i += 2) {
        nodes[i]->removeFromParent();
    }
    EXPECT_EQ(destroyed, 150);
    step(9);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 150u);
    scene_->removeAllChildren();
    EXPECT_EQ(destroyed, 300);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    step();
    // The manager still works for new targets afterwards.
    node_ = Node::create();
    scene_->addChild(node_);
    node_->runAction(MoveBy::create(0.05f, {3.0f, 0.0f}));
    step(3);
    EXPECT_EQ(node_->getPositionX(), 3.0f);
}

} // namespace

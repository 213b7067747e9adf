// Node effects: each effect's end state, its length and its completion call, on a node of a running
// scene advanced frame by frame.
#include "PSScene/PSLayoutLogic.h"

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

class CountingLogic : public PSLayoutLogic {
public:
    CountingLogic()
        : PSLayoutLogic(kLayoutHomePage) {}
    void Done() { ++done; }
    int done = 0;
};

class NodeEffectsTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        logic_ = new CountingLogic();
        logic_->release();
    }
    // Frames of 1/60 s that cover `seconds`.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
    // Runs the node's effect to its end; true when it ended within a frame of `seconds`.
    bool EndsAfter(Node* node, float seconds) {
        const int frames = Frames(seconds);
        step(frames - 1);
        const bool running_before = node->getRunningActionCount() > 0;
        step(2);
        return running_before && node->getRunningActionCount() == 0;
    }
    MemberFunc done_ = AsMember(&CountingLogic::Done);
    engine::RefPtr<CountingLogic> logic_;
};

TEST_F(NodeEffectsTest, EachEffectEndsInItsStateAfterItsDuration) {
    struct Case {
        std::string name;
        std::function<void(PSLayoutLogic*, Node*)> run;
        float seconds;
        std::function<void(Node*)> check;
    };
    const std::vector<Case> cases = {
        {"MoveTo",
         [](auto* l, auto* n) {
             l->MoveTo(n, {100, 50}, 0.2f);
         },
         0.7f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"MoveTo2",
         [](auto* l, auto* n) {
             l->MoveTo2(n, {100, 50}, 0.0f);
         },
         0.5f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"MoveTo3",
         [](auto* l, auto* n) {
             l->MoveTo3(n, {100, 50}, 0.1f);
         },
         0.6f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"NodeIn",
         [](auto* l, auto* n) {
             l->NodeIn(n, {-200, 0}, {30, 40}, 0.1f);
         },
         0.6f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, 40)); }},
        {"NodeOut",
         [](auto* l, auto* n) {
             l->NodeOut(n, {700, 10});
         },
         0.5f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(700, 10)); }},
        {"VibrateNode",
         [](auto* l, auto* n) {
             l->VibrateNode(n, {5, 5});
         },
         0.1f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); }},
        {"JeteNode", [](auto* l, auto* n) { l->JeteNode(n, false, 0.1f); }, 0.58f,
         [](Node* n) { EXPECT_NEAR(n->getPositionY(), 0.0f, 1e-3f); }},
        {"JeteNode3Scale", [](auto* l, auto* n) { l->JeteNode3Scale(n, 0.8f, 1.2f, 0.3f, false, 0.0f); },
         0.6f, [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 0.8f); }},
        {"JeteNode2", [](auto* l, auto* n) { l->JeteNode2(n, false, 0.0f); }, 1.0f,
         [](Node* n) { EXPECT_NEAR(n->getPositionY(), 0.0f, 1e-3f); }},
        {"RockNode", [](auto* l, auto* n) { l->RockNode(n, 3.5f, false); }, 0.9f,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 0.0f); }},
        {"PingpongNode",
         [](auto* l, auto* n) {
             l->PingpongNode(n, {10, 20});
         },
         0.5f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 20)); }},
        {"PulseNode", [](auto* l, auto* n) { l->PulseNode(n, 1.3f, 0.9f, 0.25f, false, true); }, 0.5f,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 0.9f); }},
        {"BulgeNode", [](auto* l, auto* n) { l->BulgeNode(n, 1.5f); }, 0.5f,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f); }},
        {"FadeInNode", [](auto* l, auto* n) { l->FadeInNode(n, true, 0.3f); }, 0.3f,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOutNode", [](auto* l, auto* n) { l->FadeOutNode(n, 0.3f, nullptr); }, 0.3f,
         [](Node* n) {
             EXPECT_EQ(n->getOpacity(), 0);
             EXPECT_TRUE(n->isVisible());
         }},
        {"RotateScaleOut", [](auto* l, auto* n) { l->RotateScaleOut(n, nullptr); }, 0.5f,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 0.0f);
             EXPECT_FLOAT_EQ(n->getRotation(), 360.0f);
         }},
        {"RotateScaleIn", [](auto* l, auto* n) { l->RotateScaleIn(n, nullptr); }, 0.5f,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
             EXPECT_FLOAT_EQ(n->getRotation(), -360.0f);
         }},
        {"NodeRotate3D", [](auto* l, auto* n) { l->NodeRotate3D(n, 0.5f, 2, 0.1f); }, 1.1f,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotationY(), -720.0f); }},
        {"NodeElasticDisAppear", [](auto* l, auto* n) { l->NodeElasticDisAppear(n, nullptr, 0.0f); }, 0.38f,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 0.0f);
             EXPECT_TRUE(n->isVisible());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene_->addChild(node);
        c.run(logic_.get(), node);
        EXPECT_TRUE(EndsAfter(node, c.seconds));
        c.check(node);
        node->removeFromParent();
    }
}

TEST_F(NodeEffectsTest, RockNodeSwingsOneDegreeLessEachTimeThenRests) {
    logic_->RockNode(node_, 3.5f, false);
    const float expected[] = {3.5f, -3.5f, 2.5f, -2.5f, 1.5f, -1.5f, 0.5f, -0.5f, 0.0f};
    for (float angle : expected) {
        step(6);
        EXPECT_NEAR(node_->getRotation(), angle, 1e-3f);
    }
}

TEST_F(NodeEffectsTest, NodeCuteSquashesAroundTheNodesOwnScaleOrAroundOne) {
    int calls = 0;
    node_->setScale(2.0f);
    logic_->NodeCute(
        node_, [&calls] { ++calls; }, false, false);
    step(18);
    EXPECT_NEAR(node_->getScaleX(), 2.2f, 1e-3f);
    EXPECT_NEAR(node_->getScaleY(), 1.8f, 1e-3f);
    step(19);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 2.0f);
    EXPECT_EQ(calls, 1);

    logic_->NodeCute(
        node_, [&calls] { ++calls; }, true, true);
    step(37);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.0f);
    EXPECT_EQ(calls, 2);

    node_->setScale(2.0f);
    logic_->NodeCuteLightly(node_, done_);
    step(18);
    EXPECT_NEAR(node_->getScaleX(), 2.05f, 1e-3f);
    EXPECT_NEAR(node_->getScaleY(), 1.95f, 1e-3f);
    step(19);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 2.0f);
    EXPECT_EQ(logic_->done, 1);
}

TEST_F(NodeEffectsTest, BulgesCallTheMemberCallbackAtTheirEnd) {
    logic_->BulgeNode(node_, 0.0f, 1.0f, done_);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 0.0f);
    EXPECT_TRUE(EndsAfter(node_, 0.5f));
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.0f);
    EXPECT_EQ(logic_->done, 1);

    logic_->BulgeNodeReverse(node_, 0.0f, 1.0f, done_);
    EXPECT_TRUE(EndsAfter(node_, 0.4f));
    EXPECT_FLOAT_EQ(node_->getScaleY(), 0.0f);
    EXPECT_EQ(logic_->done, 2);
}

TEST_F(NodeEffectsTest, ElasticAppearStartsAtOnceAndCallsAfterTheBounce) {
    int calls = 0;
    node_->setVisible(false);
    logic_->NodeElasticAppear(
        node_, [&calls] { ++calls; }, 0.0f);
    EXPECT_TRUE(node_->isVisible());
    step(1);
    EXPECT_GT(node_->getScaleY(), 0.0f);
    step(Frames(0.7f) - 2);
    EXPECT_EQ(calls, 0);
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.0f);
}

TEST_F(NodeEffectsTest, FadeInAfterFadeOutStartsFromTheCurrentOpacity) {
    logic_->FadeOutNode(node_, 0.2f, done_);
    step(Frames(0.2f) + 1);
    EXPECT_EQ(logic_->done, 1);
    logic_->FadeInNode(node_, false, 0.2f);
    EXPECT_EQ(node_->getOpacity(), 0);
    step(6);
    EXPECT_GT(node_->getOpacity(), 0);
    EXPECT_LT(node_->getOpacity(), 255);
}

TEST_F(NodeEffectsTest, JeteNode2WithoutForeverDoesNotWobble) {
    logic_->JeteNode2(node_, false, 0.0f);
    for (int frame = 0; frame < Frames(1.0f); ++frame) {
        step(1);
        ASSERT_FLOAT_EQ(node_->getRotation(), 0.0f) << frame;
    }
}

TEST_F(NodeEffectsTest, SwapSlotExchangesPlacesAndThenCalls) {
    Node* other = Node::create();
    scene_->addChild(other);
    node_->setPosition(0, 0);
    other->setPosition(200, 100);
    logic_->SwapSlot(node_, other, done_);
    // The wobble outlasts the move: 0.9 s in all.
    EXPECT_TRUE(EndsAfter(other, 0.9f));
    EXPECT_EQ(node_->getPosition(), Vec2(200, 100));
    EXPECT_EQ(other->getPosition(), Vec2(0, 0));
    EXPECT_EQ(logic_->done, 1);
}

TEST_F(NodeEffectsTest, AnEffectReplacesThePreviousOneAndStoppingCancelsTheCallback) {
    logic_->MoveTo(node_, {100, 0}, 0.0f);
    logic_->BulgeNode(node_, 0.0f, 1.0f, done_);
    step(40);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(logic_->done, 1);

    logic_->BulgeNode(node_, 0.0f, 1.0f, done_);
    step(5);
    logic_->SetNodePostion(node_, {7, 7});
    step(40);
    EXPECT_EQ(logic_->done, 1);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 7));
}

TEST_F(NodeEffectsTest, EffectsOnNoNodeDoNothing) {
    testing_support::LogCapture log;
    PSLayoutLogic* l = logic_.get();
    l->MoveTo(nullptr, {1, 1}, 0);
    l->JeteNode2(nullptr, true, 0);
    l->RockNode(nullptr, 3, true);
    l->SwapSlot(node_, nullptr, done_);
    l->BulgeNode(nullptr, 0, 1, done_);
    l->NodeCute(
        nullptr, [] {}, true, true);
    l->NodeFlutter(nullptr, {0, 0}, {10, 10}, true);
    l->NodeElasticAppear(
        nullptr, [] {}, 0);
    step(60);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(logic_->done, 0);
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

TEST_F(NodeEffectsTest, FlutterDriftsInsideTheAreaUntilStopped) {
    const Vec2 centre(300, 300);
    const engine::Size area(100, 60);
    node_->setPosition(centre);
    logic_->NodeFlutter(node_, centre, area, true);
    for (int frame = 0; frame < Frames(14.0f); ++frame) {
        step(1);
        ASSERT_GE(node_->getPositionX(), 250.0f - 1e-3f);
        ASSERT_LE(node_->getPositionX(), 350.0f + 1e-3f);
        ASSERT_GE(node_->getPositionY(), 270.0f - 1e-3f);
        ASSERT_LE(node_->getPositionY(), 330.0f + 1e-3f);
    }
    EXPECT_GT(node_->getRunningActionCount(), 0u);
    node_->stopAllActions();
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

} // namespace

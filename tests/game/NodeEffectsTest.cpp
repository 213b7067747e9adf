// Node effects: each effect's end state, its length and its completion call, and the values it passes
// through on its way (its easing, its steps, its delay, and for the repeating ones their phase many rounds
// later), on a node of a running scene advanced frame by frame.
#include "PSScene/PSLayoutLogic.h"

#include "actions/Action.h"
#include "actions/Easing.h"

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

// Gives the effects a logic object that can report back: a completion call, whether it comes
// through a member callback or through a callable wrapping Done, ends up in one counter the tests
// can read.
class CountingLogic : public PSLayoutLogic {
public:
    CountingLogic()
        : PSLayoutLogic(kLayoutHomePage) {}
    void Done() { ++done; }
    int done = 0;
};

// One effect sampled along its way: what the node shows (read) at chosen frames after the effect
// started (frame 0 is right after the call), and how often the completion call ran by then.
struct Sample {
    // Counted from the effect's start, not from the previous sample. CheckTheWay steps by the
    // difference between neighbours, so a case must list its samples in rising order.
    int frame;
    // Left empty when a sample is there for the call count alone, as in {.frame = 47, .calls = 0};
    // the node is then not read.
    std::optional<Vec2> value = std::nullopt;
    // The default of -1 means the count is not checked at this frame. A 0 is a real expectation:
    // the completion call must not have come yet.
    int calls = -1;
};

// One row for CheckTheWay. The reader packs two properties into a Vec2, so positions, scales,
// angles and visibility go through the same comparison.
struct WayCase {
    std::string name;
    // Runs before the effect and may be null, which leaves the new node as created. Cases use it
    // to start from an odd scale or angle and so show whether the effect resets it.
    std::function<void(Node*)> prepare;
    // Starts the effect and must not step any frames itself, because frame 0 is read straight
    // after it. The cases built on a static action ignore the logic and run the action on the
    // node.
    std::function<void(CountingLogic*, Node*)> run;
    // Must match the meaning the samples give to x and y; XAndScale, for instance, needs samples
    // of the form (position x, scale).
    Vec2 (*read)(Node*);
    std::vector<Sample> samples;
    // Whether the effect still runs after the last sample.
    bool runs_on;
};

Vec2 Position(Node* n) {
    return n->getPosition();
}
Vec2 Scale(Node* n) {
    return {n->getScaleX(), n->getScaleY()};
}
// Pairs the two properties that JeteNode2 changes at once, so one sample catches the fall and the
// wobble at the same frame.
Vec2 HeightAndRotation(Node* n) {
    return {n->getPositionY(), n->getRotation()};
}
Vec2 RotationAndScale(Node* n) {
    return {n->getRotation(), n->getScaleX()};
}
Vec2 XAndScale(Node* n) {
    return {n->getPositionX(), n->getScaleX()};
}
// Maps the flag to 1 or 0 and keeps y at 0, so shown is written (1, 0) and hidden (0, 0) in the
// sample lists.
Vec2 Visibility(Node* n) {
    return {n->isVisible() ? 1.0f : 0.0f, 0.0f};
}
Vec2 TurnAboutY(Node* n) {
    return {n->getRotationY(), 0.0f};
}

// The point a share `e` of the way from a to b (e may leave [0, 1] on overshooting curves).
Vec2 Way(Vec2 a, Vec2 b, float e) {
    // Works on both axes with the same share and does not clamp it. From (0, 0) to (100, 50), a
    // share of 0.5 gives (50, 25) and a share of -0.1 gives (-10, -5), which is how backing away
    // is expressed.
    return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e};
}
// For a scale that is equal on both axes, to compare with what Scale reads.
Vec2 Both(float v) {
    return {v, v};
}

namespace ez = engine::easing;

// Adds to the stage fixture a counting logic and two ways to judge an effect: EndsAfter checks its
// length, CheckTheWay the values on its way. Both count in frames of 1/60 s and look at the node's
// running actions to tell whether the effect is still going.
class NodeEffectsTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        logic_ = new CountingLogic();
        // Gives up the reference that came with new, leaving logic_ as the holder. It has to
        // follow the assignment: released first, the object would be gone before logic_ took hold
        // of it.
        logic_->release();
    }
    // Frames of 1/60 s that cover `seconds`.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
    // Runs the node's effect to its end; true when it ended within a frame of `seconds`.
    bool EndsAfter(Node* node, float seconds) {
        const int frames = Frames(seconds);
        // Stops one frame short of the expected end, where the effect must still be running. For
        // 0.5 s that is frame 29 of 30.
        step(frames - 1);
        const bool running_before = node->getRunningActionCount() > 0;
        // Goes to one frame past the expected end, so an effect of 0.5 s must be over by frame 31.
        // Too short an effect fails the first look, too long or endless a one fails the second.
        // Any other action on the node would spoil the answer.
        step(2);
        return running_before && node->getRunningActionCount() == 0;
    }
    // Runs each case on a fresh node at the origin and checks its samples in frame order.
    void CheckTheWay(const std::vector<WayCase>& cases) {
        for (const WayCase& c : cases) {
            SCOPED_TRACE(c.name);
            Node* node = Node::create();
            scene_->addChild(node);
            // The logic is shared by the cases, so the counter must start at zero for each or the
            // expected counts would include earlier calls.
            logic_->done = 0;
            // A null entry in the table becomes an empty function, and calling that would throw.
            if (c.prepare) {
                c.prepare(node);
            }
            c.run(logic_.get(), node);
            int frame = 0;
            for (const Sample& sample : c.samples) {
                // Steps only the distance from the last sample. A sample at frame 0 asks for no
                // frames and so reads what the call itself set, before any action has advanced.
                step(sample.frame - frame);
                frame = sample.frame;
                if (sample.value) {
                    const Vec2 seen = c.read(node);
                    // One absolute tolerance serves points, degrees and scale alike. These are
                    // EXPECT checks, so a wrong sample is reported with its frame and the later
                    // samples are still compared.
                    EXPECT_NEAR(seen.x, sample.value->x, 2e-3f) << "frame " << frame;
                    EXPECT_NEAR(seen.y, sample.value->y, 2e-3f) << "frame " << frame;
                }
                if (sample.calls >= 0) {
                    EXPECT_EQ(logic_->done, sample.calls) << "frame " << frame;
                }
            }
            // Tells a one-shot effect from a repeating one: after the last sample the first must
            // have left no action behind, the second must still have one.
            EXPECT_EQ(node->getRunningActionCount() > 0, c.runs_on);
            // Takes the node out before the next case, since a forever effect would otherwise
            // still be under way beside it.
            node->removeFromParent();
        }
    }
    // Names a method without an object. Passed to a method of logic_, it raises the counter of
    // that same logic, which is why the tests read logic_->done.
    MemberFunc done_ = AsMember(&CountingLogic::Done);
    engine::RefPtr<CountingLogic> logic_;
};

// Looks at both ends only: the length within a frame, then the resting state. The curves in
// between are left to the tests that use CheckTheWay.
TEST_F(NodeEffectsTest, EachEffectEndsInItsStateAfterItsDuration) {
    struct Case {
        std::string name;
        std::function<void(PSLayoutLogic*, Node*)> run;
        // The whole length including the wait passed in the call. MoveTo waits 0.2 s and moves for
        // 0.5 s, so 0.7; JeteNode waits 0.1 s and takes 0.24 s up and 0.24 s down, so 0.58.
        float seconds;
        // Runs after EndsAfter has stepped one frame past the end, so exact comparisons are fair:
        // the last update has already put the final value in place.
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
             // The first point is the start and the second the goal; the node itself stands at the
             // origin, so neither is where it happens to be.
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
             // The node starts at the origin yet must rest at (5, 5): the shaking settles on the
             // point given, not on the place the node had before.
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
             // Fading out takes the opacity to 0 but leaves the visible flag set, so a caller that
             // wants the node hidden has to do that itself.
             EXPECT_TRUE(n->isVisible());
         }},
        {"RotateScaleOut", [](auto* l, auto* n) { l->RotateScaleOut(n, nullptr); }, 0.5f,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 0.0f);
             // The full turn is kept as 360 and not folded back to 0, so a later effect that does
             // not reset the rotation starts from there.
             EXPECT_FLOAT_EQ(n->getRotation(), 360.0f);
         }},
        {"RotateScaleIn", [](auto* l, auto* n) { l->RotateScaleIn(n, nullptr); }, 0.5f,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
             // Appearing ends at a full turn the other way, again left as -360 and not brought
             // back to 0.
             EXPECT_FLOAT_EQ(n->getRotation(), -360.0f);
         }},
        {"NodeRotate3D", [](auto* l, auto* n) { l->NodeRotate3D(n, 0.5f, 2, 0.1f); }, 1.1f,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotationY(), -720.0f); }},
        {"NodeElasticDisAppear", [](auto* l, auto* n) { l->NodeElasticDisAppear(n, nullptr, 0.0f); }, 0.38f,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 0.0f);
             // As with fading out, the node has shrunk to nothing but still counts as visible.
             EXPECT_TRUE(n->isVisible());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, because several end states would disturb the next one;
        // RotateScaleOut, for example, leaves scale 0 and rotation 360.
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
    // The swing goes to both sides before it weakens: 3.5 and -3.5, then 2.5 and -2.5, down to 0.5
    // and -0.5. With the final return to 0 that makes nine moves.
    const float expected[] = {3.5f, -3.5f, 2.5f, -2.5f, 1.5f, -1.5f, 0.5f, -0.5f, 0.0f};
    for (float angle : expected) {
        // Six frames are 0.1 s, the time of one move; nine of them give the 0.9 s that the table
        // of durations expects for the same call.
        step(6);
        EXPECT_NEAR(node_->getRotation(), angle, 1e-3f);
    }
}

TEST_F(NodeEffectsTest, NodeCuteSquashesAroundTheNodesOwnScaleOrAroundOne) {
    int calls = 0;
    node_->setScale(2.0f);
    // With both flags off, the squash is centred on the node's scale of 2. The amount is added,
    // not multiplied: 2 + 0.2 and 2 - 0.2, where a factor of 1.2 would have given 2.4.
    logic_->NodeCute(
        node_, [&calls] { ++calls; }, false, false);
    step(18);
    EXPECT_NEAR(node_->getScaleX(), 2.2f, 1e-3f);
    EXPECT_NEAR(node_->getScaleY(), 1.8f, 1e-3f);
    // 18 + 19 frames is one past the 36 of the whole 0.6 s effect, which leaves room for the
    // completion call to have run.
    step(19);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 2.0f);
    EXPECT_EQ(calls, 1);

    // With both flags on, the same node of scale 2 ends at 1 instead. The count goes to 2 because
    // it carries on from the first call.
    logic_->NodeCute(
        node_, [&calls] { ++calls; }, true, true);
    step(37);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.0f);
    EXPECT_EQ(calls, 2);

    // The previous effect left the scale at 1, so it is put back to 2 to make the lighter squash
    // of 0.05 measurable around the node's own scale.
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
    // Read before any frame has passed: the start scale comes from the call itself, so the node is
    // not drawn at its old size first.
    EXPECT_FLOAT_EQ(node_->getScaleX(), 0.0f);
    EXPECT_TRUE(EndsAfter(node_, 0.5f));
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1.0f);
    EXPECT_EQ(logic_->done, 1);

    // The arguments stay in the same order as for BulgeNode, but the node ends at the first scale
    // instead of the second, and the effect takes 0.4 s instead of 0.5 s.
    logic_->BulgeNodeReverse(node_, 0.0f, 1.0f, done_);
    EXPECT_TRUE(EndsAfter(node_, 0.4f));
    EXPECT_FLOAT_EQ(node_->getScaleY(), 0.0f);
    EXPECT_EQ(logic_->done, 2);
}

TEST_F(NodeEffectsTest, ElasticAppearStartsAtOnceAndCallsAfterTheBounce) {
    int calls = 0;
    // Hidden beforehand so that the next check proves the call itself makes the node visible.
    node_->setVisible(false);
    logic_->NodeElasticAppear(
        node_, [&calls] { ++calls; }, 0.0f);
    EXPECT_TRUE(node_->isVisible());
    step(1);
    EXPECT_GT(node_->getScaleY(), 0.0f);
    // Together with the first frame this makes 41, one short of the 42 frames of the 0.7 s bounce,
    // so the call must still be missing. Two more frames pass the end and it must have come
    // exactly once.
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
    // The fade out left the opacity at 0, and with the flag off the fade in must take over from
    // there without a jump.
    EXPECT_EQ(node_->getOpacity(), 0);
    // Half of the 12 frames of a 0.2 s fade, so the opacity must lie strictly between the two
    // ends.
    step(6);
    EXPECT_GT(node_->getOpacity(), 0);
    EXPECT_LT(node_->getOpacity(), 255);
}

TEST_F(NodeEffectsTest, JeteNode2WithoutForeverDoesNotWobble) {
    logic_->JeteNode2(node_, false, 0.0f);
    // Checks the rotation at every frame, since a wobble that swings out and returns to 0 would
    // pass a check made at the end. The repeating form does wobble, by 4 degrees at its strongest
    // sample.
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
    // Exact places, not just near ones: each node must stand where the other began.
    EXPECT_EQ(node_->getPosition(), Vec2(200, 100));
    EXPECT_EQ(other->getPosition(), Vec2(0, 0));
    EXPECT_EQ(logic_->done, 1);
}

TEST_F(NodeEffectsTest, AnEffectReplacesThePreviousOneAndStoppingCancelsTheCallback) {
    // Replaced in the same frame by the bulge below. Had the move survived, its 30 frames would be
    // over within the 40 stepped here and the node would stand at (100, 0).
    logic_->MoveTo(node_, {100, 0}, 0.0f);
    logic_->BulgeNode(node_, 0.0f, 1.0f, done_);
    step(40);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(logic_->done, 1);

    logic_->BulgeNode(node_, 0.0f, 1.0f, done_);
    // Five of the bulge's 30 frames: it is well under way and its completion call is still pending
    // when the position is set.
    step(5);
    logic_->SetNodePostion(node_, {7, 7});
    step(40);
    // Still 1 from the first bulge. Setting the position dropped the second one together with its
    // callback, so code that waits for a completion call must not count on it after such a stop.
    EXPECT_EQ(logic_->done, 1);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 7));
}

TEST_F(NodeEffectsTest, EffectsOnNoNodeDoNothing) {
    testing_support::LogCapture log;
    PSLayoutLogic* l = logic_.get();
    l->MoveTo(nullptr, {1, 1}, 0);
    l->JeteNode2(nullptr, true, 0);
    l->RockNode(nullptr, 3, true);
    // One node is real here. A swap with a missing partner must leave it alone too, which the last
    // check of this test confirms by finding no action on it.
    l->SwapSlot(node_, nullptr, done_);
    l->BulgeNode(nullptr, 0, 1, done_);
    l->NodeCute(
        nullptr, [] {}, true, true);
    l->NodeFlutter(nullptr, {0, 0}, {10, 10}, true);
    l->NodeElasticAppear(
        nullptr, [] {}, 0);
    // A full second, so that a completion call put off by some delay would have had time to show
    // up in the counter.
    step(60);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(logic_->done, 0);
    EXPECT_EQ(node_->getRunningActionCount(), 0u);
}

TEST_F(NodeEffectsTest, FlutterDriftsInsideTheAreaUntilStopped) {
    const Vec2 centre(300, 300);
    // The area is a full width and height around the centre, so the node may go 50 to either side
    // and 30 up or down: x from 250 to 350, y from 270 to 330.
    const engine::Size area(100, 60);
    node_->setPosition(centre);
    logic_->NodeFlutter(node_, centre, area, true);
    // 840 frames, checked one by one because a brief step outside would be missed by a check at
    // the end. ASSERT stops at the first such frame.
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

TEST_F(NodeEffectsTest, MovesAndHopsFollowTheirCurvesAfterTheirDelay) {
    const Vec2 o(0, 0);
    // The two distances differ, so a mix-up of x and y would show.
    const Vec2 p(100, 50);
    // Hops move by offsets from wherever the node is.
    const Vec2 base(10, 100);
    auto from_base = [base](Node* n) { n->setPosition(base); };
    // Keeps x at 10 and counts the height from 100, so hop(25) is (10, 125). A hop that moved to a
    // fixed height instead of by an offset would miss it.
    auto hop = [base](float height) { return Vec2(base.x, base.y + height); };
    // A sample's share is the time since its step began over the step's length. MoveTo at frame 18
    // has moved for 18 - 12 = 6 of 30 frames, so 0.2. JeteNode at frame 36 is at 0.6 s, 0.2 s into
    // a fall of 0.24 s that began at 0.4 s.
    const std::vector<WayCase> cases = {
        // Wait 0.2 s (12 frames), then 0.5 s (30 frames) with back in: it first backs away from the point.
        {"MoveTo",
         nullptr,
         [p](auto* l, auto* n) { l->MoveTo(n, p, 0.2f); },
         Position,
         {{11, o}, {18, Way(o, p, ez::backIn(0.2f))}, {36, Way(o, p, ez::backIn(0.8f))}, {42, p}},
         false},
        // Wait 0.1 s, then exponential out: three quarters of the way after a fifth of the time.
        {"MoveTo2",
         nullptr,
         [p](auto* l, auto* n) { l->MoveTo2(n, p, 0.1f); },
         Position,
         {{5, o},
          {12, Way(o, p, ez::exponentialOut(0.2f))},
          {21, Way(o, p, ez::exponentialOut(0.5f))},
          {36, p}},
         false},
        // Back out: past the point before settling on it.
        {"MoveTo3",
         nullptr,
         [p](auto* l, auto* n) { l->MoveTo3(n, p, 0.0f); },
         Position,
         {{6, Way(o, p, ez::backOut(0.2f))}, {15, Way(o, p, ez::backOut(0.5f))}, {30, p}},
         false},
        // Wait 0.16 s; 25 up in 0.24 s with exponential in, the top at 0.4 s; down with bounce out.
        {"JeteNode",
         from_base,
         [](auto* l, auto* n) { l->JeteNode(n, false, 0.16f); },
         Position,
         {{9, hop(0)},
          {18, hop(25 * ez::exponentialIn(0.14f / 0.24f))},
          {24, hop(25)},
          {36, hop(25 * (1 - ez::bounceOut(0.2f / 0.24f)))},
          {39, hop(0)}},
         false},
        // Wait 0.2 s; 40 up in 0.3 s, the top at 0.5 s; down in 0.3 s.
        {"JeteNode3",
         from_base,
         [](auto* l, auto* n) { l->JeteNode3(n, 40, 0.3f, false, 0.2f); },
         Position,
         {{11, hop(0)},
          {21, hop(40 * ez::exponentialIn(0.5f))},
          {30, hop(40)},
          {39, hop(40 * (1 - ez::bounceOut(0.5f)))},
          {48, hop(0)}},
         false},
    };
    CheckTheWay(cases);
}

TEST_F(NodeEffectsTest, ScalesTurnsAndBlinksPassThroughEachOfTheirSteps) {
    const Vec2 squashed(1.2f, 0.8f);
    const Vec2 shown(1, 0);
    const Vec2 hidden(0, 0);
    // Builds a prepare step. Starting from a scale other than 1 separates effects that set their
    // own start scale from those that begin with whatever the node has.
    auto scaled = [](float s) { return [s](Node* n) { n->setScale(s); }; };
    // Wraps Done as a plain callable for the effects that take one, so that they and the effects
    // with a member callback are checked through the same counter.
    auto count = [](CountingLogic* l) { return [l] { l->Done(); }; };
    // For steps in a row, the lengths before are taken off first: genBounceShowAction at frame 12
    // is at 0.2 s, the first two steps took 0.16 s, so the third is 0.04 of its 0.14 s along.
    const std::vector<WayCase> cases = {
        // From any scale: 0 at once; (0.3, 1.1) in 0.08 s, power in-out 1.2; (0.8, 1.1) in 0.08 s, power in
        // 1.3; (1.1, 0.6) in 0.14 s, power in-out 1.3 (ending at 0.3 s); 1 in 0.4 s, elastic out 0.3.
        {"genBounceShowAction",
         scaled(2),
         [](auto*, auto* n) { n->runAction(PSLayoutLogic::genBounceShowAction()); },
         Scale,
         {{3, Way(Both(0), {0.3f, 1.1f}, ez::powerInOut(0.05f / 0.08f, 1.2f))},
          {6, Way({0.3f, 1.1f}, {0.8f, 1.1f}, ez::powerIn(0.02f / 0.08f, 1.3f))},
          {12, Way({0.8f, 1.1f}, {1.1f, 0.6f}, ez::powerInOut(0.04f / 0.14f, 1.3f))},
          {18, Vec2(1.1f, 0.6f)},
          {30, Way({1.1f, 0.6f}, Both(1), ez::elasticOut(0.5f, 0.3f))},
          {42, Both(1)}},
         false},
        // Scale 0 from the call; the bounce after the 0.1 s wait; the callable after the 0.7 s bounce.
        {"NodeElasticAppear",
         scaled(2),
         [count](auto* l, auto* n) { l->NodeElasticAppear(n, count(l), 0.1f); },
         Scale,
         {{0, Both(0)}, {5, Both(0)}, {24, Vec2(1.1f, 0.6f)}, {.frame = 47, .calls = 0}, {48, Both(1), 1}},
         false},
        // From any scale: 1 at once; (1.1, 0.65), (0.75, 1.1), (0.3, 1.1) in 0.1 s each; 0 in 0.08 s.
        {"genBounceDisappearAction",
         scaled(0.5f),
         [](auto*, auto* n) { n->runAction(PSLayoutLogic::genBounceDisappearAction()); },
         Scale,
         {{3, Way(Both(1), {1.1f, 0.65f}, 0.5f)},
          {6, Vec2(1.1f, 0.65f)},
          {9, Way({1.1f, 0.65f}, {0.75f, 1.1f}, 0.5f)},
          {15, Way({0.75f, 1.1f}, {0.3f, 1.1f}, 0.5f)},
          {21, Way({0.3f, 1.1f}, Both(0), 0.05f / 0.08f)},
          {23, Both(0)}},
         false},
        // To (1.2, 0.8) and (1, 1), whatever the node's scale, 0.3 s each with back in and back out.
        {"NodeCute with a member callback",
         scaled(2),
         [](auto* l, auto* n) { l->NodeCute(n, AsMember(&CountingLogic::Done)); },
         Scale,
         {{9, Way(Both(2), squashed, ez::backIn(0.5f))},
          {18, squashed},
          {27, Way(squashed, Both(1), ez::backOut(0.5f)), 0},
          {.frame = 35, .calls = 0},
          {36, Both(1), 1}},
         false},
        {"NodeCute after a delay",
         nullptr,
         [count](auto* l, auto* n) { l->NodeCute(n, 0.2f, count(l)); },
         Scale,
         {{11, Both(1)},
          {21, Way(Both(1), squashed, ez::backIn(0.5f))},
          {30, squashed},
          {.frame = 47, .calls = 0},
          {48, Both(1), 1}},
         false},
        // Rotation 0 and scale 1 from the call; 360 degrees and scale 0 together in 0.5 s; then the call.
        {"RotateScale",
         [](Node* n) {
             // Starts turned and enlarged, so the sample at frame 0, rotation 0 and scale 1, can
             // hold only if the call resets both.
             n->setRotation(45);
             n->setScale(3);
         },
         [count](auto* l, auto* n) { l->RotateScale(n, count(l)); },
         RotationAndScale,
         {{0, Vec2(0, 1)}, {15, Vec2(180, 0.5f)}, {.frame = 29, .calls = 0}, {30, Vec2(360, 0), 1}},
         false},
        {"RotateScale without a callable",
         nullptr,
         [](auto* l, auto* n) { l->RotateScale(n, {}); },
         RotationAndScale,
         {{30, Vec2(360, 0)}},
         false},
        // Three blinks in 0.5 s, each hidden for its first half; visible again at the end.
        {"BlinkNode",
         nullptr,
         [](auto* l, auto* n) { l->BlinkNode(n, 3, false); },
         Visibility,
         {{2, hidden}, {7, shown}, {12, hidden}, {17, shown}, {22, hidden}, {27, shown}, {30, shown}},
         false},
    };
    CheckTheWay(cases);
}

TEST_F(NodeEffectsTest, ForeverEffectsKeepTheirPhaseRoundAfterRound) {
    const Vec2 squashed(1.2f, 0.8f);
    const Vec2 shown(1, 0);
    const Vec2 hidden(0, 0);
    const Vec2 base(10, 100);
    auto from_base = [base](Node* n) { n->setPosition(base); };
    auto hop = [base](float height) { return Vec2(base.x, base.y + height); };
    // A start angle of 30 makes the reset to 0 visible at frame 0.
    auto turned = [](Node* n) { n->setRotation(30); };
    // Late samples catch drift that one round would hide. A JeteNode round lasts 32.4 frames;
    // rounded up to 33, ten rounds would end at 330 instead of 324, and frame 342 would find the
    // node still climbing, not at its top. RockNode also shows that later rounds differ from the
    // first: frame 3 reads 2.5 on the way from 0 to 5, frame 243 reads 0 on the way from -5 to 5.
    const std::vector<WayCase> cases = {
        // Each round waits again: 0.06 + 0.24 + 0.24 s; ten rounds are 324 frames.
        {"JeteNode",
         from_base,
         [](auto* l, auto* n) { l->JeteNode(n, true, 0.06f); },
         Position,
         {{3, hop(0)},
          {12, hop(25 * ez::exponentialIn(0.14f / 0.24f))},
          {18, hop(25)},
          {30, hop(25 * (1 - ez::bounceOut(0.2f / 0.24f)))},
          {327, hop(0)},
          {342, hop(25)}},
         true},
        // Rounds of 0.8 s (48 frames).
        {"JeteNode3",
         from_base,
         [](auto* l, auto* n) { l->JeteNode3(n, 40, 0.3f, true, 0.2f); },
         Position,
         {{11, hop(0)},
          {21, hop(40 * ez::exponentialIn(0.5f))},
          {30, hop(40)},
          {39, hop(40 * (1 - ez::bounceOut(0.5f)))},
          {395, hop(0)},
          {414, hop(40)},
          {423, hop(40 * (1 - ez::bounceOut(0.5f)))}},
         true},
        // Scale base from the call; rounds of 0.6 s (36 frames).
        {"JeteNode3Scale",
         [](Node* n) { n->setScale(2); },
         [](auto* l, auto* n) { l->JeteNode3Scale(n, 0.8f, 1.2f, 0.25f, true, 0.1f); },
         Scale,
         {{0, Both(0.8f)},
          {5, Both(0.8f)},
          {12, Both(0.8f + 0.4f * ez::exponentialIn(0.4f))},
          {21, Both(1.2f)},
          {27, Both(1.2f - 0.4f * ez::bounceOut(0.4f))},
          {365, Both(0.8f)},
          {381, Both(1.2f)},
          {387, Both(1.2f - 0.4f * ez::bounceOut(0.4f))}},
         true},
        // Rotation 0 from the call; rounds of 0.1 s wait, 0.5 s up, then down (0.5 s) with the wobble
        // (0.9 s): 1.5 s, 90 frames.
        {"JeteNode2",
         turned,
         [](auto* l, auto* n) { l->JeteNode2(n, true, 0.1f); },
         HeightAndRotation,
         {{0, Vec2(0, 0)},
          {5, Vec2(0, 0)},
          {36, Vec2(25, 0)},
          {42, Vec2(25 * (1 - ez::bounceOut(0.2f)), 4)},
          {48, Vec2(25 * (1 - ez::bounceOut(0.4f)), -4)},
          {66, Vec2(0, 2)},
          {84, Vec2(0, -1)},
          {486, Vec2(25, 0)},
          {492, Vec2(25 * (1 - ez::bounceOut(0.2f)), 4)}},
         true},
        {"RockNode",
         turned,
         [](auto* l, auto* n) { l->RockNode(n, 5, true); },
         HeightAndRotation,
         {{0, Vec2(0, 0)},
          {3, Vec2(0, 2.5f)},
          {6, Vec2(0, 5)},
          {9, Vec2(0, 0)},
          {12, Vec2(0, -5)},
          {243, Vec2(0, 0)},
          {246, Vec2(0, 5)},
          {252, Vec2(0, -5)}},
         true},
        // Two blinks per 0.5 s round.
        {"BlinkNode",
         nullptr,
         [](auto* l, auto* n) { l->BlinkNode(n, 2, true); },
         Visibility,
         {{3, hidden},
          {11, shown},
          {18, hidden},
          {26, shown},
          {603, hidden},
          {611, shown},
          {618, hidden},
          {626, shown}},
         true},
        // Later rounds start from scale B.
        {"PulseNode",
         nullptr,
         [](auto* l, auto* n) { l->PulseNode(n, 1.3f, 0.9f, 0.25f, true, true); },
         Scale,
         {{6, Both(1 + 0.3f * ez::exponentialIn(0.4f))},
          {15, Both(1.3f)},
          {21, Both(1.3f - 0.4f * ez::exponentialOut(0.4f))},
          {30, Both(0.9f)},
          {606, Both(0.9f + 0.4f * ez::exponentialIn(0.4f))},
          {615, Both(1.3f)},
          {621, Both(1.3f - 0.4f * ez::exponentialOut(0.4f))}},
         true},
        // Rounds of 0.4 + 0.6 + a 1.8 s rest: 2.8 s, 168 frames.
        {"NodeCuteForever",
         nullptr,
         [](auto* l, auto* n) { l->NodeCuteForever(n); },
         Scale,
         {{12, Way(Both(1), squashed, ez::backIn(0.5f))},
          {24, squashed},
          {42, Way(squashed, Both(1), ez::bounceOut(0.5f))},
          {60, Both(1)},
          {167, Both(1)},
          {852, Way(Both(1), squashed, ez::backIn(0.5f))},
          {864, squashed},
          {882, Way(squashed, Both(1), ez::bounceOut(0.5f))}},
         true},
        // Scale base from the call; each 0.5 s round moves by the offset while growing, then jumps back.
        {"NodeArrow",
         [](Node* n) {
             // Position and scale are treated differently: x runs from the node's own 100, while
             // the scale of 2 is replaced by the base of 1.
             n->setPosition(100, 0);
             n->setScale(2);
         },
         [](auto* l, auto* n) {
             // Halfway through a round, at frame 15, x is 100 + 15 and the scale 1.25. Frame 624
             // is 24 frames into the 21st round, so 0.8 of the way: 124 and 1.4. Offsets that
             // added up over the rounds would have carried x far beyond that.
             l->NodeArrow(n, {30, 0}, 1, 1.5f, true);
         },
         XAndScale,
         {{0, Vec2(100, 1)}, {15, Vec2(115, 1.25f)}, {615, Vec2(115, 1.25f)}, {624, Vec2(124, 1.4f)}},
         true},
    };
    CheckTheWay(cases);
}

// Disabled until the effect is fixed: today the turning never starts, the effect ends with its wait.
TEST_F(NodeEffectsTest, NodeRotate3DForeverTurnsOnAfterItsWait) {
    // One wait, then a turn about the vertical axis every 0.5 s.
    CheckTheWay({{"NodeRotate3D",
                  nullptr,
                  [](auto* l, auto* n) { l->NodeRotate3D(n, 0.5f, -1, 0.1f); },
                  TurnAboutY,
                  {{5, Vec2(0, 0)}, {21, Vec2(-180, 0)}, {321, Vec2(-3780, 0)}},
                  true}});
}

} // namespace

// Every kind of action, run frame by frame on a node on stage: it is still running one frame before its
// duration is covered, it ends on the frame that covers it, and it leaves the node exactly on its end
// values (no interpolation rounding). The start values are chosen so that a naive start + (end - start)
// would miss the end.
#include "actions/Blink.h"
#include "actions/Delay.h"
#include "actions/Eased.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/JumpBy.h"
#include "actions/JumpTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/Repeat.h"
#include "actions/RotateBy.h"
#include "actions/RotateTo.h"
#include "actions/RotateYBy.h"
#include "actions/ScaleBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "scene/Node.h"
#include "support/StageFixture.h"

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace engine;

namespace {

// One row of the table: how to set up the node, which action to run, how long it may take and what
// must hold afterwards. The action is made by a function, so it is created inside the running test
// and not while the static table is being built.
struct EndValueCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<FiniteAction*()> make;
    // Frames of 1/60 s until the action ends (0: it ends in its first frame).
    int frames;
    std::function<void(const Node*)> check;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const EndValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Fractions such as 0.3 and 0.7 have no exact float form, so interpolating from them can miss the
// end by a rounding step. The rotation starts past a full turn, and the three colour channels
// differ so that a mix-up between them shows.
void startAwkward(Node* node) {
    node->setPosition(0.3f, 0.7f);
    node->setScale(0.3f, 0.7f);
    node->setRotation(370.0f);
    node->setRotationY(0.1f);
    node->setOpacity(7);
    node->setColor({3, 200, 77});
}

// Plain equality on purpose: the tolerant float comparison would accept the small rounding errors
// these cases look for.
void expectPosition(const Node* node, float x, float y) {
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getPositionY(), y);
}

void expectScale(const Node* node, float x, float y) {
    EXPECT_EQ(node->getScaleX(), x);
    EXPECT_EQ(node->getScaleY(), y);
}

const EndValueCase kCases[] = {
    {"move to", startAwkward,
     [] {
         return MoveTo::create(0.3f, {1.1f, -2.9f});
     },
     18, [](const Node* n) { expectPosition(n, 1.1f, -2.9f); }},
    {"move by", startAwkward,
     [] {
         return MoveBy::create(0.25f, {10.0f, -5.0f});
     },
     15, [](const Node* n) { expectPosition(n, 0.3f + 10.0f, 0.7f - 5.0f); }},
    {"jump to", startAwkward,
     [] {
         return JumpTo::create(0.2f, {1.1f, -2.9f}, 30.0f, 3);
     },
     12, [](const Node* n) { expectPosition(n, 1.1f, -2.9f); }},
    {"jump to without duration", startAwkward,
     [] {
         // With no duration there is nothing to interpolate over, yet the node must still land on
         // the target in a single frame.
         return JumpTo::create(0.0f, {5.5f, 6.5f}, 30.0f, 1);
     },
     1, [](const Node* n) { expectPosition(n, 5.5f, 6.5f); }},
    {"jump by", startAwkward,
     [] {
         // The vertical offset is zero, so the hops must leave y at exactly its starting 0.7f.
         return JumpBy::create(0.1f, {4.0f, 0.0f}, 6.0f, 2);
     },
     6, [](const Node* n) { expectPosition(n, 0.3f + 4.0f, 0.7f); }},
    {"scale to uniform", startAwkward, [] { return ScaleTo::create(0.4f, 1.1f); }, 24,
     [](const Node* n) { expectScale(n, 1.1f, 1.1f); }},
    {"scale to per axis", startAwkward, [] { return ScaleTo::create(0.08f, 0.3f, 1.1f); }, 5,
     [](const Node* n) { expectScale(n, 0.3f, 1.1f); }},
    {"scale by", startAwkward, [] { return ScaleBy::create(0.5f, 3.0f, 0.5f); }, 30,
     [](const Node* n) { expectScale(n, 0.3f * 3.0f, 0.7f * 0.5f); }},
    {"rotate to the short way", startAwkward, [] { return RotateTo::create(0.1f, -4.0f); }, 6,
     [](const Node* n) { EXPECT_EQ(n->getRotation(), -4.0f); }},
    {"rotate by", startAwkward, [] { return RotateBy::create(0.5f, -360.0f); }, 30,
     [](const Node* n) { EXPECT_EQ(n->getRotation(), 370.0f - 360.0f); }},
    {"rotate about the vertical axis", startAwkward, [] { return RotateYBy::create(1.0f, -360.0f); }, 60,
     [](const Node* n) { EXPECT_EQ(n->getRotationY(), 0.1f - 360.0f); }},
    {"fade in", startAwkward, [] { return FadeIn::create(0.3f); }, 18,
     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"fade out stays visible", startAwkward, [] { return FadeOut::create(0.3f); }, 18,
     [](const Node* n) {
         // Opacity and visibility are separate states: fading to nothing must not hide the node.
         EXPECT_EQ(n->getOpacity(), 0);
         EXPECT_TRUE(n->isVisible());
     }},
    {"fade to", startAwkward, [] { return FadeTo::create(0.2f, 128); }, 12,
     [](const Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
    {"tint to", startAwkward, [] { return TintTo::create(0.2f, 250, 1, 128); }, 12,
     [](const Node* n) {
         // The extra parentheses keep the macro from splitting its arguments at the commas inside
         // the braces.
         EXPECT_EQ(n->getColor(), (Color3B{250, 1, 128}));
     }},
    {"blink restores visible", startAwkward, [] { return Blink::create(0.5f, 3); }, 30,
     [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"blink restores hidden", [](Node* n) { n->setVisible(false); }, [] { return Blink::create(0.5f, 4); },
     30, [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"delay", startAwkward, [] { return Delay::create(1.8f); }, 108,
     [](const Node* n) { expectPosition(n, 0.3f, 0.7f); }},
    {"place", startAwkward,
     [] {
         return Place::create({9.0f, 8.0f});
     },
     1, [](const Node* n) { expectPosition(n, 9.0f, 8.0f); }},
    {"show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, 1,
     [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"hide", startAwkward, [] { return Hide::create(); }, 1,
     [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"sequence of scales", startAwkward,
     [] {
         // The parts add up to 0.30 s, which is 18 frames. Time left over when one part ends has
         // to carry into the next: rounding each part up by itself would take 5 + 5 + 9 = 19
         // frames.
         return Sequence::create({ScaleTo::create(0.08f, 0.3f, 1.1f), ScaleTo::create(0.08f, 0.8f, 1.1f),
                                  ScaleTo::create(0.14f, 1.1f, 0.6f)});
     },
     18, [](const Node* n) { expectScale(n, 1.1f, 0.6f); }},
    {"spawn of rotate and scale", startAwkward,
     [] {
         // A spawn lasts as long as its longest part. The scale is done after 18 frames and must
         // hold its end value for the 12 frames that the rotation still needs.
         return Spawn::create({RotateBy::create(0.5f, 360.0f), ScaleTo::create(0.3f, 0.0f)});
     },
     30,
     [](const Node* n) {
         // The angle is not wrapped into one turn: the expected value is 730.
         EXPECT_EQ(n->getRotation(), 370.0f + 360.0f);
         expectScale(n, 0.0f, 0.0f);
     }},
    {"repeat", startAwkward,
     [] {
         // Each round starts from where the last one ended, so the expected value repeats the
         // additions one by one; adding 3.0f at once could round differently. Three rounds of 0.1
         // s make 18 frames.
         return Repeat::create(MoveBy::create(0.1f, {1.0f, 2.0f}), 3);
     },
     18, [](const Node* n) { expectPosition(n, 0.3f + 1.0f + 1.0f + 1.0f, 0.7f + 2.0f + 2.0f + 2.0f); }},
    {"back in", startAwkward,
     [] {
         // A back-in curve first pulls away from the target, so progress leaves the range 0 to 1
         // on the way; the end must be exact all the same.
         return Eased::create(Curve::BackIn, MoveTo::create(0.5f, {1.1f, -2.9f}));
     },
     30, [](const Node* n) { expectPosition(n, 1.1f, -2.9f); }},
    {"bounce out", startAwkward, [] { return Eased::create(Curve::BounceOut, ScaleTo::create(0.6f, 1.1f)); },
     36, [](const Node* n) { expectScale(n, 1.1f, 1.1f); }},
    {"elastic out", startAwkward,
     [] { return Eased::create(Curve::ElasticOut, ScaleTo::create(0.4f, 1.1f)); }, 24,
     [](const Node* n) { expectScale(n, 1.1f, 1.1f); }},
    {"sine in-out over a sequence", startAwkward,
     [] {
         // One curve spans both moves, 0.2 s or 12 frames together, so the eased progress crosses
         // from the first move into the second. Only the second target may remain at the end.
         return Eased::create(Curve::SineInOut, Sequence::create({MoveTo::create(0.1f, {2.0f, 2.0f}),
                                                                  MoveTo::create(0.1f, {1.1f, -2.9f})}));
     },
     12, [](const Node* n) { expectPosition(n, 1.1f, -2.9f); }},
    {"power in-out", startAwkward,
     [] { return Eased::create(Curve::PowerInOut, ScaleTo::create(0.08f, 0.3f, 1.1f), 1.2f); }, 5,
     [](const Node* n) { expectScale(n, 0.3f, 1.1f); }},
};

// The stage fixture supplies the node and the frame stepping, the parameter interface the table
// row.
class ActionEndValuesTest : public testing_support::StageFixture,
                            public ::testing::WithParamInterface<EndValueCase> {};

TEST_P(ActionEndValuesTest, EndsOnTheFrameThatCoversItsDurationExactlyOnItsEndValues) {
    const EndValueCase& c = GetParam();
    // The start values go in before the action starts, because the expected ends of relative
    // actions are counted from them.
    c.prepare(node_);
    node_->runAction(c.make());
    // A one-frame case has no earlier frame in which it should still be running, so only the final
    // step applies.
    if (c.frames > 1) {
        step(c.frames - 1);
        // Exactly one is expected for composites too: a sequence or spawn counts as a single
        // action on the node, whatever it holds.
        EXPECT_EQ(node_->getRunningActionCount(), 1u) << "ended early";
    }
    // This frame covers the duration. For 0.08 s, four frames reach about 0.067 s and the fifth
    // about 0.083 s.
    step();
    EXPECT_EQ(node_->getRunningActionCount(), 0u) << "still running";
    // Read only after the action is gone, so these are the values it leaves behind.
    c.check(node_);
}

// Makes one test per table row, named after the row so that a failure points to its action.
INSTANTIATE_TEST_SUITE_P(EveryKind, ActionEndValuesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EndValueCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // GoogleTest names must be unique and may hold only letters,
                                 // digits and underscores: "sine in-out over a sequence" becomes
                                 // "sine_in_out_over_a_sequence". The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

} // namespace

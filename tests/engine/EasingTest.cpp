// Easing curves sampled against their closed forms (values worked out independently of the code), the
// end points of every curve, and `Eased` applying its curve to the inner action.
#include "actions/Easing.h"
#include "actions/Eased.h"
#include "actions/FadeIn.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/TintTo.h"
#include "base/RefPtr.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/StageFixture.h"

#include <array>
#include <functional>
#include <ostream>

using namespace engine;

namespace {

// One sample lies in each half and one at the middle, so the in-out curves are checked on both of
// their branches and where these meet.
constexpr std::array<float, 3> kSampleTimes{0.2f, 0.5f, 0.7f};

struct CurveCase {
    const char* name;
    float (*curve)(float);
    std::array<float, 3> expected;
};

struct ParamCurveCase {
    const char* name;
    float param;
    // The second argument is the period for the elastic curves and the rate for the power curves.
    float (*curve)(float, float);
    std::array<float, 3> expected;
};

// The values can be checked by hand. For quadraticInOut, 2 * 0.2 * 0.2 = 0.08 in the first half
// and 1 - 2 * 0.3 * 0.3 = 0.82 at 0.7. The bounce curves mirror each other: bounceIn at 0.5 is 1 -
// 0.765625 = 0.234375.
const CurveCase kCurves[] = {
    {"sineIn", easing::sineIn, {0.04894348f, 0.2928932f, 0.5460095f}},
    {"sineOut", easing::sineOut, {0.309017f, 0.7071068f, 0.8910065f}},
    {"sineInOut", easing::sineInOut, {0.0954915f, 0.5f, 0.7938926f}},
    {"quadraticIn", easing::quadraticIn, {0.04f, 0.25f, 0.49f}},
    {"quadraticOut", easing::quadraticOut, {0.36f, 0.75f, 0.91f}},
    {"quadraticInOut", easing::quadraticInOut, {0.08f, 0.5f, 0.82f}},
    {"cubicIn", easing::cubicIn, {0.008f, 0.125f, 0.343f}},
    {"cubicOut", easing::cubicOut, {0.488f, 0.875f, 0.973f}},
    {"cubicInOut", easing::cubicInOut, {0.032f, 0.5f, 0.892f}},
    {"exponentialIn", easing::exponentialIn, {0.00390625f, 0.03125f, 0.125f}},
    {"exponentialOut", easing::exponentialOut, {0.75f, 0.96875f, 0.9921875f}},
    {"exponentialInOut", easing::exponentialInOut, {0.0078125f, 0.5f, 0.96875f}},
    {"backIn", easing::backIn, {-0.04645056f, -0.0876975f, 0.09286774f}},
    {"backOut", easing::backOut, {0.7058022f, 1.087697f, 1.0802f}},
    {"backInOut", easing::backInOut, {-0.09255566f, 0.5f, 1.078833f}},
    {"bounceIn", easing::bounceIn, {0.06f, 0.234375f, 0.319375f}},
    {"bounceOut", easing::bounceOut, {0.3025f, 0.765625f, 0.930625f}},
    {"bounceInOut", easing::bounceInOut, {0.11375f, 0.5f, 0.955f}},
};

// powerOut raises the time to 1 / rate and is not the mirror of powerIn: at 0.2 with rate 2 it
// gives the square root, 0.447, where quadraticOut gives 0.36.
const ParamCurveCase kParamCurves[] = {
    {"elasticIn 0.3", 0.3f, easing::elasticIn, {-0.001953125f, -0.015625f, 0.125f}},
    {"elasticIn 0.45", 0.45f, easing::elasticIn, {0.0006783132f, 0.02393889f, -0.0625f}},
    {"elasticOut 0.3", 0.3f, easing::elasticOut, {1.125f, 1.015625f, 1.003906f}},
    {"elasticOut 0.45", 0.45f, easing::elasticOut, {1.234923f, 0.9760611f, 1.007341f}},
    {"elasticInOut 0.3", 0.3f, easing::elasticInOut, {0.0078125f, 0.5f, 1.015625f}},
    {"elasticInOut 0.45", 0.45f, easing::elasticInOut, {-0.00390625f, 0.5f, 0.9760611f}},
    {"powerIn 2", 2.0f, easing::powerIn, {0.04f, 0.25f, 0.49f}},
    {"powerIn 3.5", 3.5f, easing::powerIn, {0.003577709f, 0.08838835f, 0.2869744f}},
    {"powerOut 2", 2.0f, easing::powerOut, {0.4472136f, 0.7071068f, 0.83666f}},
    {"powerInOut 2", 2.0f, easing::powerInOut, {0.08f, 0.5f, 0.82f}},
    {"powerInOut 3.5", 3.5f, easing::powerInOut, {0.02023858f, 0.5f, 0.9163436f}},
};

TEST(EasingTest, CurvesMatchTheirClosedFormsAndRunFromZeroToOne) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The bare formula of exponentialIn, 2 to the power 10 * (t - 1), gives about 0.00098 at
        // zero. That is far outside this tolerance, so the ends have to come out exact and not
        // merely close.
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
        for (std::size_t i = 0; i < kSampleTimes.size(); ++i) {
            // The tolerance leaves room for float rounding and for expected values written to
            // about seven digits.
            EXPECT_NEAR(c.curve(kSampleTimes[i]), c.expected[i], 2e-6f) << "t = " << kSampleTimes[i];
        }
    }
}

TEST(EasingTest, CurvesWithAPeriodOrRateMatchTheirClosedFormsAndRunFromZeroToOne) {
    for (const ParamCurveCase& c : kParamCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.0f, c.param), 0.0f, 1e-6f);
        EXPECT_NEAR(c.curve(1.0f, c.param), 1.0f, 1e-6f);
        for (std::size_t i = 0; i < kSampleTimes.size(); ++i) {
            EXPECT_NEAR(c.curve(kSampleTimes[i], c.param), c.expected[i], 2e-6f) << "t = " << kSampleTimes[i];
        }
    }
}

using EaseActionTest = testing_support::StageFixture;

TEST_F(EaseActionTest, EaseActionsMoveTheInnerActionAlongTheirCurve) {
    struct Case {
        const char* name;
        std::function<TimedAction*()> make;
        float expectedAtHalf;
    };
    // 0.5 s moves of 100 points, sampled after 15 frames (t = 0.5).
    auto move = [] { return MoveBy::create(0.5f, {100.0f, 0.0f}); };
    // Each expected position is 100 times the curve's value at 0.5 in the tables above: back out
    // gives 1.087697, hence 108.7697. The elastic case without a period expects 101.5625, the
    // value for period 0.3, which pins the default.
    const Case cases[] = {
        {"back out", [&] { return Eased::create(Curve::BackOut, move()); }, 108.7697f},
        {"exponential in", [&] { return Eased::create(Curve::ExponentialIn, move()); }, 3.125f},
        {"bounce out", [&] { return Eased::create(Curve::BounceOut, move()); }, 76.5625f},
        {"elastic out default period", [&] { return Eased::create(Curve::ElasticOut, move()); }, 101.5625f},
        {"elastic out period 0.45", [&] { return Eased::create(Curve::ElasticOut, move(), 0.45f); },
         97.60611f},
        {"power in rate 3.5", [&] { return Eased::create(Curve::PowerIn, move(), 3.5f); }, 8.838835f},
        {"power in-out rate 2 at its middle", [&] { return Eased::create(Curve::PowerInOut, move(), 2.0f); },
         50.0f},
        // Moves to a point overshoot it as well.
        {"back out over a move to",
         [] {
             // The node starts at x = 0, so moving to 100 covers the same distance as moving by
             // 100 and must overshoot to the same point.
             return Eased::create(Curve::BackOut, MoveTo::create(0.5f, {100.0f, 0.0f}));
         },
         108.7697f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case starts at the origin, so no case inherits the position left by
        // the one before.
        Node* node = Node::create();
        scene_->addChild(node);
        TimedAction* action = c.make();
        // Kept for the clone below past the frame pool's drain.
        RefPtr<TimedAction> keep(action);
        node->runAction(action);
        step(15);
        EXPECT_NEAR(node->getPositionX(), c.expectedAtHalf, 1e-3f);
        // A clone runs the same curve from the node's position when it starts.
        node->stopAllActions();
        // The clone moves relative to where the node stands when it starts. Without this reset,
        // back out would begin at 108.77 and end up near 217.5.
        node->setPosition(0.0f, 0.0f);
        // Cloned after the original has already run half way, so this also shows that the progress
        // and start position of the original do not leak into the copy.
        node->runAction(action->clone());
        step(15);
        EXPECT_NEAR(node->getPositionX(), c.expectedAtHalf, 1e-3f);
    }
}

TEST_F(EaseActionTest, OvershootingEasesKeepOpacityAndColourWithinTheirRange) {
    node_->setOpacity(0);
    node_->setColor({255, 0, 0});
    // Half way the back-out curve stands at 1.088: past full opacity and past the target colour.
    node_->runAction(Eased::create(Curve::BackOut, FadeIn::create(0.5f)));
    // Runs beside the fade on the same node; the two change different properties and can be
    // checked after the same steps.
    node_->runAction(Eased::create(Curve::BackOut, TintTo::create(0.5f, 0, 255, 0)));
    step(15);
    // Unclamped, opacity would be 1.0877 * 255, about 277, which does not fit in a byte and would
    // wrap to about 21. Green would overshoot in the same way, while red would fall to about -22.
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(node_->getColor(), (Color3B{0, 255, 0}));
    // Back in starts by going below the start: opacity stays at 0 rather than wrapping round.
    node_->stopAllActions();
    node_->setOpacity(0);
    node_->runAction(Eased::create(Curve::BackIn, FadeIn::create(0.5f)));
    // Five steps of a 0.5 s fade are a sixth of the way, where back in stands at about -0.035.
    // That asks for an opacity near -9, which would show as almost opaque if it wrapped.
    step(5);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(EaseActionTest, EasingANullActionGivesNoAction) {
    // Null comes back instead of a wrapper around nothing, both with an explicit period or rate
    // and without one.
    EXPECT_EQ(Eased::create(Curve::SineIn, nullptr), nullptr);
    EXPECT_EQ(Eased::create(Curve::PowerIn, nullptr, 2.0f), nullptr);
    EXPECT_EQ(Eased::create(Curve::ElasticOut, nullptr), nullptr);
}

} // namespace

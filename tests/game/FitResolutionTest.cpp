// Resolution fitting: widgets laid out for 640 × 960 keep their distance to an edge or the centre of
// the 640 × 1066 design area.
#include "PSScene/FitResolution.h"

#include "core/Stage.h"
#include "scene/Node.h"
#include "support/EngineFixture.h"
#include "system/View.h"

#include <gtest/gtest.h>

using FT = FitResolution::FitType;

namespace {

// Runs the shared fitter against a view of known size and compares each moved or rescaled node
// with values worked out by hand. SetUp installs a 640 × 1066 design, while the fitter starts from
// a 640 × 960 editor size, so by default x has nothing to correct and y gains up to 106. Tests
// that need other sizes change the view or the fitter themselves. Both are shared through
// singletons, so TearDown purges the fitter before the engine goes down.
class FitResolutionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The frame's 480 × 800 enters none of the expected values; they follow from the design
        // and editor sizes alone.
        view_.setFrameSize(480, 800);
        view_.setDesignResolution(640, 1066, engine::FitPolicy::Stretch);
        engine::Stage::getInstance()->setView(&view_);
    }
    void TearDown() override {
        // Drops any editor size a test has set, which would otherwise shift the results of the
        // next one.
        FitResolution::PurgeFitResolution();
        EngineFixture::TearDown();
    }

    // The stage is handed this object's address, so it is a member that lives through the whole
    // test, and tests resize the design through it directly.
    engine::View view_;
};

// With equal widths every x rule gives back the same x, so this table really checks y. Top keeps
// the distance to the upper edge: 1066 − (960 − 900) = 1006. Centre keeps the offset from the
// middle: 533 − (480 − 480) = 533. Scale multiplies: 96 × 1066 / 960 = 106.6. Bottom leaves y
// alone.
TEST_F(FitResolutionTest, EachRuleMovesTheNodeAsTheScreensExpect) {
    struct Case {
        engine::Vec2 from;
        FT fx;
        FT fy;
        engine::Vec2 to;
    };
    const Case cases[] = {
        {{320, 480}, FitResolution::kFitCenter, FitResolution::kFitCenter, {320, 533}},
        {{600, 900}, FitResolution::kFitRight, FitResolution::kFitTop, {600, 1006}},
        {{600, 900}, FitResolution::kFitLeft, FitResolution::kFitTop, {600, 1006}},
        {{600, 900}, FitResolution::kFitCenter, FitResolution::kFitBottom, {600, 900}},
        {{100, 96}, FitResolution::kFitScale, FitResolution::kFitScale, {100, 106.6f}},
        {{100, 96}, FitResolution::kFitScale, FitResolution::kFitBottom, {100, 96}},
        // Values outside the rules leave the coordinate as it is.
        {{100, 96}, static_cast<FT>(0), static_cast<FT>(7), {100, 96}},
    };
    for (const Case& c : cases) {
        // Fitting overwrites the position, so each case starts from a new node.
        engine::Node* node = engine::Node::create();
        node->setPosition(c.from);
        FitResolution::SharedFitResolution()->FitNodeRelativeEditor(node, c.fx, c.fy);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.to.x) << c.fx << "," << c.fy;
        EXPECT_FLOAT_EQ(node->getPositionY(), c.to.y) << c.fx << "," << c.fy;
    }
}

// Unequal widths make the x rules tell apart. Top and bottom are vertical rules, so given for x
// they leave 100 unchanged, as an unknown value does.
TEST_F(FitResolutionTest, XRulesMeasureFromTheDesignAndEditorWidthsWhenTheyDiffer) {
    struct Case {
        float design_width;
        float editor_width;
        FT fx;
        float to;
    };
    // A node at x = 100.
    const Case cases[] = {
        // Design 800 wide, editor 640: x × 800 / 640; 400 − (320 − x); 800 − (640 − x).
        {800, 640, FitResolution::kFitScale, 125},
        {800, 640, FitResolution::kFitCenter, 180},
        {800, 640, FitResolution::kFitRight, 260},
        {800, 640, FitResolution::kFitLeft, 100},
        {800, 640, FitResolution::kFitTop, 100},
        {800, 640, FitResolution::kFitBottom, 100},
        {800, 640, static_cast<FT>(0), 100},
        // Design 640 wide, editor 520: x × 640 / 520; 320 − (260 − x); 640 − (520 − x).
        {640, 520, FitResolution::kFitScale, 100 * 640 / 520.0f},
        {640, 520, FitResolution::kFitCenter, 160},
        {640, 520, FitResolution::kFitRight, 220},
        {640, 520, FitResolution::kFitLeft, 100},
    };
    FitResolution* fit = FitResolution::SharedFitResolution();
    for (const Case& c : cases) {
        // The fitter was fetched before this call, so the expected values need it to follow later
        // changes of the design size.
        view_.setDesignResolution(c.design_width, 1066, engine::FitPolicy::Stretch);
        fit->SetEditorResolution({c.editor_width, 960});
        engine::Node* node = engine::Node::create();
        node->setPosition(100, 96);
        fit->FitNodeRelativeEditor(node, c.fx, FitResolution::kFitBottom);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.to) << c.design_width << "/" << c.editor_width << " " << c.fx;
        EXPECT_FLOAT_EQ(node->getPositionY(), 96) << c.fx;
        // The horizontal form sets x alone, by the same rule.
        node->setPosition(0, 5);
        // The x to fit is the argument 100, not the node's own 0; the result must match the
        // two-axis form.
        fit->FitNodeHorizontalRelativeEditor(node, c.fx, 100);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.to) << c.design_width << "/" << c.editor_width << " " << c.fx;
        EXPECT_FLOAT_EQ(node->getPositionY(), 5) << c.fx;
    }
    // The last case left 640 over 520, so both sizes are set again to give 800 / 640 = 1.25.
    view_.setDesignResolution(800, 1066, engine::FitPolicy::Stretch);
    fit->SetEditorResolution({640, 960});
    EXPECT_FLOAT_EQ(fit->GetResolutionScale().first, 1.25f);
}

// Fitting keeps no record of earlier calls: 480 becomes 586, then 692, 106 more each time. Callers
// must fit a node once per layout.
TEST_F(FitResolutionTest, FittingTwiceAppliesTheOffsetTwice) {
    engine::Node* node = engine::Node::create();
    node->setPosition(320, 480);
    FitResolution* fit = FitResolution::SharedFitResolution();
    fit->FitNodeRelativeEditor(node, FitResolution::kFitCenter, FitResolution::kFitTop);
    fit->FitNodeRelativeEditor(node, FitResolution::kFitCenter, FitResolution::kFitTop);
    EXPECT_FLOAT_EQ(node->getPositionY(), 692.0f);
}

TEST_F(FitResolutionTest, InWorldFittingConvertsIntoTheParentAndNeedsAParent) {
    FitResolution* fit = FitResolution::SharedFitResolution();
    engine::Node* orphan = engine::Node::create();
    orphan->setPosition(10, 900);
    // With a parent, the top rule would have raised y to 1006; without one the position stays
    // untouched.
    fit->FitNodeRelativeEditorInWorld(orphan, FitResolution::kFitCenter, FitResolution::kFitTop);
    EXPECT_EQ(orphan->getPosition(), engine::Vec2(10, 900));

    // A parent placed at (100, 200) with its anchor at its lower-left corner.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 200);
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    child->setPosition(50, 700);
    fit->FitNodeRelativeEditorInWorld(child, FitResolution::kFitLeft, FitResolution::kFitTop);
    // World (150, 900) fitted to (150, 1006), back in the parent: (50, 806).
    EXPECT_FLOAT_EQ(child->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(child->getPositionY(), 806.0f);
}

TEST_F(FitResolutionTest, ScalesFollowTheRatioOfDesignToEditorSize) {
    FitResolution* fit = FitResolution::SharedFitResolution();
    const auto [sx, sy] = fit->GetResolutionScale();
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1066.0f / 960.0f);
    engine::Node* node = engine::Node::create();
    node->setScale(2.0f, 0.5f);
    // Multiplies the scale the node already has: 0.5 × 1066 / 960, about 0.555.
    fit->FitNodeResolutionScale(node);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f * 1066.0f / 960.0f);
    // Replaces the scale instead, so the earlier 2.0 and 0.555 leave no trace.
    fit->FitNodeScaleForEdit(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1066.0f / 960.0f);
}

TEST_F(FitResolutionTest, PurgeMakesAFreshFitterWithTheEditorSize) {
    FitResolution::SharedFitResolution()->SetEditorResolution({320, 480});
    FitResolution::PurgeFitResolution();
    // The fitter is fetched again after the purge, and the 320 × 480 set on the old one is gone.
    EXPECT_EQ(FitResolution::SharedFitResolution()->editor_resolution(), engine::Size(640, 960));
}

} // namespace

// Touch phases on widgets: claims, swallowing, ended versus cancelled, disabled and hidden ancestors,
// clipping ancestors, re-arming, and scroll views taking a drag over from their items.
#include "core/Stage.h"
#include "scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/StageTouches.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/ListPanel.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace engine;
using Phase = Widget::TouchEventType;

namespace {

// Drives widgets with simulated fingers and checks which touch phases their listeners receive. The
// fixture puts a root panel on a running scene. Tests add 100 by 100 widgets to it, or to a panel
// or list inside it, and send touches in stage coordinates. Listeners installed on the widgets
// append sender and phase to one shared log, which is then read back per widget. The log builds up
// over a whole test, so a test that taps the same widget repeatedly must clear it or expect the
// running total.
class WidgetTouchTest : public testing_support::EngineFixture {
protected:
    // The base fixture comes first because the scene needs its engine. The closing step runs one
    // frame, so the test bodies send touches to a scene that has already started.
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = Scene::create();
        root_ = Panel::create();
        root_->setContentSize({640, 1066});
        scene_->addChild(root_);
        Stage::getInstance()->startWithScene(scene_);
        step();
    }

    // A 100 × 100 widget whose lower-left corner is at `corner` (in its parent), recording its phases.
    template <typename W>
    W* place(Node* parent, Vec2 corner) {
        // The zero anchor makes the position the lower-left corner, so a widget placed at (100,
        // 100) directly in the root covers 100 to 200 on both axes. A parent that arranges its
        // children, such as the list, overrides the corner.
        W* widget = W::create();
        widget->setContentSize({100, 100});
        widget->setAnchorPoint({0, 0});
        widget->setPosition(corner);
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this](Ref* sender, Phase phase) { log_.emplace_back(sender, phase); });
        parent->addChild(widget);
        return widget;
    }

    // Keeps the order of arrival and leaves the log untouched, so phases from earlier taps in the
    // same test are included.
    std::vector<Phase> phasesOf(const Widget* widget) const {
        std::vector<Phase> phases;
        for (const auto& [sender, phase] : log_) {
            if (sender == widget) {
                phases.push_back(phase);
            }
        }
        return phases;
    }

    Scene* scene_ = nullptr;
    Panel* root_ = nullptr;
    testing_support::StageTouches touches_;
    // Senders are held as plain pointers without a reference. They serve only for comparing
    // addresses and must not be dereferenced, since a widget may be gone by then.
    std::vector<std::pair<Ref*, Phase>> log_;
};

// Down, move and up use three different points, so each position getter is proved to keep its own
// value. The finger lifts at a point it never moved to, and that adds no second MOVED.
TEST_F(WidgetTouchTest, TapInsideReportsBeganMovedEndedWithPositions) {
    Button* button = place<Button>(root_, {100, 100});
    touches_.down(0, {150, 150});
    touches_.move(0, {160, 155});
    EXPECT_TRUE(button->isHighlighted());
    touches_.up(0, {170, 160});

    EXPECT_EQ(phasesOf(button), (std::vector<Phase>{Phase::BEGAN, Phase::MOVED, Phase::ENDED}));
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(150, 150));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(160, 155));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(170, 160));
    EXPECT_FALSE(button->isHighlighted());
}

// The look drops back as soon as the finger leaves, but the widget keeps the touch: it still gets
// MOVED outside its box, and CANCELLED comes only with the release.
TEST_F(WidgetTouchTest, FingerDraggedOffAButtonIsCancelledAndUnpressed) {
    Button* button = place<Button>(root_, {100, 100});
    touches_.down(0, {150, 150});
    EXPECT_EQ(button->getLook(), Button::Look::PRESSED);
    EXPECT_FLOAT_EQ(button->getRendererHolder()->getScale(), 1.1f);
    touches_.move(0, {400, 400});
    EXPECT_EQ(button->getLook(), Button::Look::NORMAL);
    EXPECT_FLOAT_EQ(button->getRendererHolder()->getScale(), 1.0f);
    touches_.up(0, {400, 400});

    EXPECT_EQ(phasesOf(button), (std::vector<Phase>{Phase::BEGAN, Phase::MOVED, Phase::CANCELLED}));
    // The button itself was never scaled: only its pictures zoom.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

// Where the finger lifts decides between ENDED and CANCELLED; having been outside on the way does
// not count.
TEST_F(WidgetTouchTest, FingerThatLeavesAndComesBackEndsTheTap) {
    Button* button = place<Button>(root_, {100, 100});
    touches_.down(0, {150, 150});
    touches_.move(0, {400, 400});
    touches_.move(0, {120, 120});
    touches_.up(0, {120, 120});
    EXPECT_EQ(phasesOf(button).back(), Phase::ENDED);
}

// The finger is still inside the box here, so the cancel comes from the input itself and not from
// the position.
TEST_F(WidgetTouchTest, CancelledInputIsReportedAsCancelled) {
    Button* button = place<Button>(root_, {100, 100});
    touches_.down(0, {150, 150});
    touches_.cancelAll();
    EXPECT_EQ(phasesOf(button), (std::vector<Phase>{Phase::BEGAN, Phase::CANCELLED}));
}

TEST_F(WidgetTouchTest, TouchesOutsideTheBoxAreNotClaimed) {
    Button* button = place<Button>(root_, {100, 100});
    // Each point lies one unit beyond one edge of the 100 to 200 box and is centred on the other
    // axis, so a failure points to a single edge.
    for (Vec2 p : {Vec2(99, 150), Vec2(201, 150), Vec2(150, 99), Vec2(150, 201)}) {
        touches_.down(0, p);
        touches_.up(0, p);
    }
    EXPECT_TRUE(phasesOf(button).empty());
    // Edges belong to the box.
    touches_.down(0, {200, 200});
    touches_.up(0, {200, 200});
    EXPECT_EQ(phasesOf(button).size(), 2u);
}

TEST_F(WidgetTouchTest, HitTestFollowsScaleRotationAndNesting) {
    Panel* panel = place<Panel>(root_, {300, 300});
    panel->setTouchEnabled(false);
    panel->setScale(2.0f);
    // The panel maps a local point p to 300 + 2p, so the corner at 50 lands on 400 and the 100
    // wide image spans 200.
    ImageWidget* image = place<ImageWidget>(panel, {50, 50}); // world box (400, 400)–(600, 600)
    EXPECT_TRUE(image->hitTest({590, 590}));
    EXPECT_FALSE(image->hitTest({390, 500}));
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(50, 50); // centred on the panel's centre, world (400, 400), box 200 × 200
    // Half the diagonal of the 200 box is about 141, so the diamond's top corner is near (400,
    // 541) and 535 is just inside. For (495, 495) the offsets add up to 190, more than 141, so it
    // is outside.
    image->setRotation(45.0f);
    EXPECT_TRUE(image->hitTest({400, 535}));  // inside the rotated square's top corner
    EXPECT_FALSE(image->hitTest({495, 495})); // a corner of the unrotated box, outside the diamond
}

TEST_F(WidgetTouchTest, FrontWidgetSwallowsTheTouch) {
    Button* back = place<Button>(root_, {100, 100});
    Button* front = place<Button>(root_, {150, 150});
    // This point lies in the overlap of both boxes, 150 to 200 on each axis. The front button wins
    // because it was added later at the same z order.
    touches_.down(0, {175, 175});
    touches_.up(0, {175, 175});
    EXPECT_EQ(phasesOf(front), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));
    EXPECT_TRUE(phasesOf(back).empty());

    // A widget that does not swallow lets the one behind claim the touch too.
    front->setSwallowTouches(false);
    touches_.down(0, {175, 175});
    touches_.up(0, {175, 175});
    EXPECT_EQ(phasesOf(back), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));
}

TEST_F(WidgetTouchTest, DisabledOrHiddenAncestorsBlockEveryWidgetInside) {
    Panel* panel = place<Panel>(root_, {100, 100});
    panel->setTouchEnabled(false);
    // The inner button at (0, 0) of the panel covers the same world box as the one behind, so one
    // touch point tests both. The negative z order is needed because the one behind is added last
    // and would otherwise be in front.
    Button* inner = place<Button>(panel, {0, 0});
    Button* behind = place<Button>(root_, {100, 100});
    behind->setLocalZOrder(-1);

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the widgets come
        // in as arguments.
        void (*apply)(Panel* panel, Button* inner);
    };
    const Case cases[] = {
        {"disabled parent", [](Panel* p, Button*) { p->setEnabled(false); }},
        {"hidden parent", [](Panel* p, Button*) { p->setVisible(false); }},
        {"disabled widget", [](Panel*, Button* b) { b->setEnabled(false); }},
        {"touch off", [](Panel*, Button* b) { b->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply(panel, inner);
        log_.clear();
        touches_.down(0, {150, 150});
        touches_.up(0, {150, 150});
        EXPECT_TRUE(phasesOf(inner).empty());
        // The touch was not swallowed, so the widget behind took it.
        EXPECT_EQ(phasesOf(behind), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));
        // Undoes whichever change the case made, so each case starts from the same state and
        // blocks for one reason only. The panel's own touch stays off throughout.
        panel->setEnabled(true);
        panel->setVisible(true);
        inner->setEnabled(true);
        inner->setTouchEnabled(true);
    }
    // With everything restored the inner button takes the touch, which shows that the empty
    // results above came from the cases and not from the layout.
    log_.clear();
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
    EXPECT_EQ(phasesOf(inner), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));
}

TEST_F(WidgetTouchTest, DisablingShowsTheDisabledLookAndBrightIsSeparate) {
    Button* button = place<Button>(root_, {100, 100});
    // Disabling also clears the bright flag and enabling brings the normal look back, while
    // setBright alone leaves touch handling as it was.
    button->setEnabled(false);
    EXPECT_FALSE(button->isBright());
    EXPECT_EQ(button->getLook(), Button::Look::DISABLED);
    button->setEnabled(true);
    EXPECT_EQ(button->getLook(), Button::Look::NORMAL);

    // Not bright, yet enabled: it looks disabled and still takes touches.
    button->setBright(false);
    EXPECT_EQ(button->getLook(), Button::Look::DISABLED);
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
    EXPECT_EQ(phasesOf(button).size(), 2u);
}

TEST_F(WidgetTouchTest, ClippingAncestorHidesTheOutsidePartFromTouches) {
    Panel* clip = place<Panel>(root_, {100, 100});
    clip->setTouchEnabled(false);
    clip->setClippingEnabled(true);
    // The button spans 150 to 250 in world x but the panel ends at 200. The touch at 175 is inside
    // both; the one at 225 is inside the button only and must add nothing.
    Button* half = place<Button>(clip, {50, 0}); // sticks out of the panel on the right
    touches_.down(0, {175, 150});
    touches_.up(0, {175, 150});
    touches_.down(0, {225, 150});
    touches_.up(0, {225, 150});
    EXPECT_EQ(phasesOf(half), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));
    EXPECT_EQ(half->getTouchBeganPosition(), Vec2(175, 150));
}

TEST_F(WidgetTouchTest, AWidgetMovedWithCleanupKeepsItsTouchAndOffAndOnAgainReArmsIt) {
    Button* button = place<Button>(root_, {100, 100});
    Panel* other = Panel::create();
    scene_->addChild(other);
    button->retain();
    // Moving the tree to another parent with cleanup drops its listeners; entering the stage again, the
    // widget, still touchable, listens anew.
    button->removeFromParent(true);
    other->addChild(button);
    button->release();
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
    EXPECT_EQ(phasesOf(button), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));

    // Off and on again gives one listener, not two.
    log_.clear();
    button->setTouchEnabled(false);
    button->setTouchEnabled(true);
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
    EXPECT_EQ(phasesOf(button), (std::vector<Phase>{Phase::BEGAN, Phase::ENDED}));

    // A widget whose touch is off stays deaf when it comes back.
    log_.clear();
    button->setTouchEnabled(false);
    button->retain();
    button->removeFromParent(true);
    root_->addChild(button);
    button->release();
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
    EXPECT_TRUE(phasesOf(button).empty());
}

TEST_F(WidgetTouchTest, SecondFingerOnTheSameWidgetIsClaimedToo) {
    Button* button = place<Button>(root_, {100, 100});
    touches_.down(0, {120, 120});
    touches_.down(1, {180, 180});
    touches_.move(1, {185, 185});
    touches_.up(1, {185, 185});
    touches_.up(0, {120, 120});
    EXPECT_EQ(phasesOf(button),
              (std::vector<Phase>{Phase::BEGAN, Phase::BEGAN, Phase::MOVED, Phase::ENDED, Phase::ENDED}));
    // The widget keeps one began position, not one per finger, so the second finger's point has
    // replaced (120, 120).
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(180, 180));
}

TEST_F(WidgetTouchTest, CallbackMayRemoveTheWidget) {
    Button* button = place<Button>(root_, {100, 100});
    button->addTouchEventListener([](Ref* sender, Phase phase) {
        if (phase == Phase::ENDED) {
            static_cast<Widget*>(sender)->removeFromParent();
        }
    });
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
    EXPECT_EQ(root_->getChildrenCount(), 0u);
    // Taps the spot where the button was, to show that dispatch copes with its absence. The button
    // pointer is not used after the removal, as the object may be gone.
    touches_.down(0, {150, 150});
    touches_.up(0, {150, 150});
}

TEST_F(WidgetTouchTest, ListDragTakesTheTouchOverFromItsItem) {
    ListPanel* list = ListPanel::create();
    list->setContentSize({100, 200});
    list->setPosition(100, 100);
    root_->addChild(list);
    std::vector<Button*> items;
    for (int i = 0; i < 4; ++i) {
        Button* item = place<Button>(list, {0, 0});
        items.push_back(item);
    }
    ASSERT_EQ(list->getItemCount(), 4u);
    // Four items of 100 make 400 of content in a view of 200, so the inner container's y runs from
    // -200 at the top to 0 at the bottom.
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 400));
    // The first item is at the top of the view: world box (100, 200)–(200, 300).
    EXPECT_TRUE(items[0]->hitTest({150, 250}));
    EXPECT_FALSE(items[2]->hitTest({150, 50})); // below the view: clipped away

    // A short wobble is still a tap.
    touches_.down(0, {150, 250});
    // Five points stay below the distance at which the list takes over, so the item keeps its
    // touch to the end.
    touches_.move(0, {150, 255});
    touches_.up(0, {150, 255});
    EXPECT_EQ(phasesOf(items[0]).back(), Phase::ENDED);

    // A drag scrolls the list up and turns the item's touch into a cancel, with nothing after it.
    log_.clear();
    touches_.down(0, {150, 250});
    touches_.move(0, {150, 300});
    // The finger has now risen 150 from its start, taking the container from -200 to -50. The item
    // sees neither this move as a second MOVED nor the release as ENDED.
    touches_.move(0, {150, 400});
    touches_.up(0, {150, 400});
    EXPECT_EQ(phasesOf(items[0]), (std::vector<Phase>{Phase::BEGAN, Phase::MOVED, Phase::CANCELLED}));
    // Scrolled by 150 (the drag after the start point), no further than the end of the content.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), -50.0f);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), 0.0f);
    // Already at the bottom, so a further 1000 is held at the limit of 0.
    list->scrollBy({0, 1000});
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), 0.0f);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), -200.0f);
}

} // namespace

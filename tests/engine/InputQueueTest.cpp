/*
 * Pushes touches, keys, taps, shakes, tilt samples and background changes into an InputQueue and
 * compares what a delivery puts in one shared log. Trace lines, listener callbacks and application
 * calls append to the same vector, so the expected lists check their order relative to one another
 * as well as their text. The fixture registers its listeners on the stage's dispatcher and then
 * builds the queue on that dispatcher. A test pushes input and calls deliver, which empties the
 * log, runs the queue for a given time and returns the new lines.
 */
#include "events/InputQueue.h"

#include "core/Stage.h"
#include "events/EventDispatcher.h"
#include "events/KeyListener.h"
#include "events/TiltListener.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "support/EngineFixture.h"
#include "system/Application.h"
#include "system/Device.h"
#include "system/View.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using Phase = InputQueue::TouchPhase;
using Lines = std::vector<std::string>;

namespace {

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // Lines longer than 127 characters are cut by snprintf, so keep patterns short. The arguments
    // go through C varargs and must match the pattern's conversions exactly.
    char text[128];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// An application that only notes its background and foreground calls.
class NotingApplication : public Application {
public:
    // Holds a reference, so the log has to outlive the application.
    explicit NotingApplication(Lines& log)
        : log_(log) {}
    bool onLaunch() override { return true; }
    void onBackground() override { log_.push_back("app onBackground"); }
    void onForeground() override { log_.push_back("app onForeground"); }

private:
    Lines& log_;
};

// A queue on the stage's dispatcher whose trace lines, touches, keys and samples all land in one log, in
// the order they happen.
class InputQueueTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventDispatcher* dispatcher = Stage::getInstance()->getEventDispatcher();
        auto* touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            note("began", touch);
            return true;
        };
        touches->onTouchMoved = [this](Touch* touch, Event*) { note("moved", touch); };
        touches->onTouchEnded = [this](Touch* touch, Event*) { note("ended", touch); };
        touches->onTouchCancelled = [this](Touch* touch, Event*) { note("cancelled", touch); };
        dispatcher->addFixedListener(touches, 1);
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this](KeyEvent::KeyCode key, Event*) {
            log_.push_back("pressed " + std::to_string(static_cast<int>(key)));
        };
        keys->onKeyReleased = [this](KeyEvent::KeyCode key, Event*) {
            log_.push_back("released " + std::to_string(static_cast<int>(key)));
        };
        dispatcher->addFixedListener(keys, 1);
        dispatcher->addFixedListener(TiltListener::create([this](Acceleration* sample, Event*) {
                                         log_.push_back(
                                             format("tilt y=%.1f t=%.3f", sample->y, sample->timestamp));
                                     }),
                                     1);
        // The trace callback and the listeners above capture the fixture and write to log_, which
        // is what interleaves their lines.
        queue_ = std::make_unique<InputQueue>(
            *dispatcher, &application_, [this](const std::string& line) { log_.push_back("trace " + line); });
    }
    void TearDown() override {
        // The tilt switch is static and outlasts a test, so it is put back here for whichever test
        // runs next.
        Device::setTiltEnabled(false);
        // The queue was given the stage's dispatcher by reference, so it goes before the base
        // fixture's teardown runs.
        queue_.reset();
        EngineFixture::TearDown();
    }
    // Coordinates are printed without decimals here, while the queue's own trace lines carry one:
    // "began 0 10 20" against "down 0 10.0 20.0".
    void note(const char* phase, const Touch* touch) {
        log_.push_back(
            format("%s %d %.0f %.0f", phase, touch->getId(), touch->getLocation().x, touch->getLocation().y));
    }
    // What one delivery adds to the log.
    Lines deliver(double time) {
        // Clearing first means lines logged between two deliveries are lost. A test that cares
        // about them has to look at log_ before calling this.
        log_.clear();
        queue_->deliver(time);
        return log_;
    }

    Lines log_;
    // Declared after log_ because it binds a reference to it, and members are built in declaration
    // order.
    NotingApplication application_{log_};
    std::unique_ptr<InputQueue> queue_;
};

} // namespace

TEST_F(InputQueueTest, InputWaitsForTheNextDeliveryAndArrivesInPushOrderWithItsTraceLines) {
    // A 320 x 533 frame showing the 640 x 1066 design area: its top left pixel is the design point (0, 1066).
    View view;
    view.setFrameSize(320, 533);
    view.setDesignResolution(640, 1066, FitPolicy::Stretch);

    queue_->pushTouch(Phase::Down, 0, {10, 20});
    queue_->pushTouch(Phase::Move, 0, {15, 25});
    queue_->pushBackKey(true);
    queue_->pushBackKey(false);
    queue_->pushTouch(Phase::Up, 0, {15, 25});
    queue_->pushFrameTouch(Phase::Down, 2, {0, 0}, view);
    // The cancel carries no position of its own; listeners see the touch at its last known point,
    // (0, 1066).
    queue_->pushTouch(Phase::Cancel, 2, {});
    // A pointer that is not down is traced as received but reaches no listener.
    queue_->pushTouch(Phase::Up, 2, {1, 1});
    queue_->pushTouch(Phase::Move, 7, {1, 1});
    step(3);
    EXPECT_TRUE(log_.empty()) << "a frame without a delivery dispatched input";

    const int back = static_cast<int>(KeyEvent::KeyCode::KEY_BACK);
    // Moves, key releases and cancels have no trace line, so the stray move of pointer 7 leaves
    // nothing at all.
    EXPECT_EQ(deliver(0.05), (Lines{
                                 "trace input down 0 10.0 20.0",
                                 "began 0 10 20",
                                 "moved 0 15 25",
                                 "trace input key back",
                                 "pressed " + std::to_string(back),
                                 "released " + std::to_string(back),
                                 "trace input up 0 15.0 25.0",
                                 "ended 0 15 25",
                                 "trace input down 2 0.0 1066.0",
                                 "began 2 0 1066",
                                 "cancelled 2 0 1066",
                                 "trace input up 2 1.0 1.0",
                             }));
    EXPECT_TRUE(deliver(0.1).empty()) << "input was delivered twice";
}

TEST_F(InputQueueTest, TapsLiftAndShakesSwingOnTheFollowingFramesWhileTheGameListens) {
    Device::setTiltEnabled(true);
    // A tap is split over two deliveries: the press comes now and the lift with the next one.
    queue_->pushTap(1, {5, 6});
    queue_->pushShake();
    EXPECT_EQ(deliver(1.0), (Lines{"trace input down 1 5.0 6.0", "began 1 5 6", "trace input shake"}));
    // The lift and the first sample come before anything pushed for the next frame.
    queue_->pushTouch(Phase::Down, 2, {7, 8});
    EXPECT_EQ(deliver(1.5), (Lines{"trace input up 1 5.0 6.0", "ended 1 5 6", "tilt y=0.0 t=1.500",
                                   "trace input down 2 7.0 8.0", "began 2 7 8"}));
    Lines swings;
    // A shake gives seven samples, one per delivery: the 0.0 already seen at 1.5, five swings
    // between 1.2 and -1.2, and a closing 0.0. Eight rounds therefore end with two empty ones,
    // which shows that the swing stops.
    for (int frame = 0; frame < 8; ++frame) {
        for (const std::string& line : deliver(2.0 + frame)) {
            swings.push_back(line);
        }
    }
    EXPECT_EQ(swings, (Lines{"tilt y=1.2 t=2.000", "tilt y=-1.2 t=3.000", "tilt y=1.2 t=4.000",
                             "tilt y=-1.2 t=5.000", "tilt y=1.2 t=6.000", "tilt y=0.0 t=7.000"}));

    // With the accelerometer off, samples from the host and from a shake go nowhere, and the shake's
    // samples are not kept for later.
    Device::setTiltEnabled(false);
    queue_->pushTilt({0.1, 2.0, -1.0, 9.0});
    queue_->pushShake();
    EXPECT_EQ(deliver(9.0), (Lines{"trace input shake"}));
    // Seven rounds, as many as a shake has samples, so a sample kept back would show up here.
    for (int frame = 0; frame < 7; ++frame) {
        EXPECT_TRUE(deliver(10.0 + frame).empty()) << frame;
    }
    Device::setTiltEnabled(true);
    queue_->pushTilt({0.1, 2.0, -1.0, 20.0});
    EXPECT_EQ(deliver(20.0), (Lines{"tilt y=2.0 t=20.000"}));
    EXPECT_TRUE(deliver(21.0).empty());
}

TEST_F(InputQueueTest, InputPushedByAListenerDuringADeliveryWaitsForTheNextOne) {
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [this](KeyEvent::KeyCode, Event*) { queue_->pushTouch(Phase::Down, 4, {1, 2}); };
    // Priority 2 sits beside the fixture's own key listener at 1, which still logs the press.
    Stage::getInstance()->getEventDispatcher()->addFixedListener(keys, 2);
    queue_->pushBackKey(true);
    const Lines first = deliver(0.0);
    // The two lines are the key's trace and its press. Had the touch pushed by the listener joined
    // the running delivery, its trace and began lines would make four.
    EXPECT_EQ(first.size(), 2u);
    EXPECT_FALSE(queue_->isTouchDown(4));
    EXPECT_EQ(deliver(0.1), (Lines{"trace input down 4 1.0 2.0", "began 4 1 2"}));
}

TEST_F(InputQueueTest, BackgroundAndForegroundReachTheApplicationOncePerChangeAndCancelTouches) {
    queue_->pushTouch(Phase::Down, 3, {1, 2});
    queue_->pushTouch(Phase::Down, 5, {3, 4});
    // Delivers the presses on their own so that both fingers are down before the background change
    // arrives.
    deliver(0.0);
    queue_->pushBackground();
    queue_->pushBackground();
    queue_->pushForeground();
    queue_->pushForeground();
    queue_->pushBackground();
    // Five changes shrink to three, because a repeat of the current state is dropped. Both touches
    // are cancelled before the application hears of the background, and the second background has
    // no touches left to cancel.
    EXPECT_EQ(deliver(0.1), (Lines{
                                "trace app background",
                                "cancelled 3 1 2",
                                "cancelled 5 3 4",
                                "app onBackground",
                                "trace app foreground",
                                "app onForeground",
                                "trace app background",
                                "app onBackground",
                            }));
    EXPECT_TRUE(queue_->isInBackground());
    EXPECT_FALSE(queue_->isTouchDown(3));
    EXPECT_FALSE(queue_->isTouchDown(5));
    // The cancelled fingers are gone: their lift is only traced.
    queue_->pushTouch(Phase::Up, 3, {1, 2});
    queue_->pushForeground();
    EXPECT_EQ(deliver(0.2), (Lines{"trace input up 3 1.0 2.0", "trace app foreground", "app onForeground"}));
    EXPECT_FALSE(queue_->isInBackground());
}

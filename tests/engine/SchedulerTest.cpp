/*
 * Drives the engine's scheduler frame by frame and counts the callbacks that run. The tests get
 * the scheduler from the Stage, register lambdas under a target address and a key, then move time
 * on with step() or advance(). The lambdas capture test locals, so a timer must have finished or
 * been unscheduled before those locals go away. The last two tests look at things that depend on
 * the frame loop: a node's own timers and the autorelease pool.
 */
#include "core/Scheduler.h"
#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "core/Stage.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

class SchedulerTest : public testing_support::EngineFixture {
protected:
    Scheduler* scheduler() { return Stage::getInstance()->getScheduler(); }
    int target_ = 0; // any address serves as a target
};

class Counter : public Ref {
public:
    void tick(float) { ++ticks; }
    int ticks = 0;
};

} // namespace

TEST_F(SchedulerTest, TimersHonourDelayIntervalAndRepeat) {
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        int expectedCalls;
    };
    // At 1/60 s per frame.
    const Case cases[] = {
        {0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 10, 10}, // every frame
        {0.1f, Scheduler::REPEAT_FOREVER, 0.0f, 60, 10}, // every 6 frames
        {0.1f, 2, 0.0f, 60, 3},                          // first call plus two repeats
        {0.0f, 0, 0.5f, 29, 0},                          // one shot not yet due
        {0.0f, 0, 0.5f, 31, 1},                          // one shot due once
        {0.25f, 1, 0.5f, 60, 2},                         // after the delay, then once more
    };
    // A delay of 0.5 s is 30 frames, so 29 and 31 frames lie either side of the due time and
    // rounding in the summed frame times cannot change the count. The last case runs at about
    // frame 30 and again 15 frames later, which makes 2 calls within 60.
    for (const Case& c : cases) {
        int calls = 0;
        scheduler()->schedule([&calls](float) { ++calls; }, &target_, c.interval, c.repeat, c.delay, false,
                              "t");
        step(c.frames);
        EXPECT_EQ(calls, c.expectedCalls)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        // Timers that repeat forever would otherwise still refer to this round's calls when the
        // next round begins.
        scheduler()->unscheduleAllForTarget(&target_);
    }
}

TEST_F(SchedulerTest, KeyedOneShotReplacesSameKeyAndCanBeCancelled) {
    std::vector<std::string> calls;
    scheduler()->scheduleOnce([&](float) { calls.push_back("first"); }, &target_, 0.1f, "k");
    scheduler()->scheduleOnce([&](float) { calls.push_back("second"); }, &target_, 0.1f, "k");
    scheduler()->scheduleOnce([&](float) { calls.push_back("other"); }, &target_, 0.1f, "cancelled");
    EXPECT_TRUE(scheduler()->isScheduled("cancelled", &target_));
    scheduler()->unschedule("cancelled", &target_);
    advance(0.5f);
    // Both timers under "k" were due after 0.1 s, so a lone "second" shows that the later one took
    // the place of the first.
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_FALSE(scheduler()->isScheduled("k", &target_));
}

TEST_F(SchedulerTest, CallbacksScheduledDuringAPassFirstRunInTheNextOne) {
    std::vector<std::string> calls;
    scheduler()->schedule(
        [&](float) {
            calls.push_back("outer");
            if (calls.size() == 1) {
                scheduler()->schedule([&](float) { calls.push_back("inner"); }, &target_, 0, 0, 0, false,
                                      "inner");
                // Cancels a timer that is due later in the same pass; it must not run, though it
                // was registered before the pass began.
                scheduler()->unschedule("later", &target_);
            }
        },
        &target_, 0, 1, 0, false, "outer");
    scheduler()->schedule([&](float) { calls.push_back("later"); }, &target_, 0, 0, 0, false, "later");
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    step();
    // The second pass runs the repeat of "outer" before "inner", which was registered after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));
}

TEST_F(SchedulerTest, PausedTargetsDoNotRunAndResumeWhereTheyWere) {
    auto* counter = new Counter();
    scheduler()->schedule([counter](float dt) { counter->tick(dt); }, counter, 0, Scheduler::REPEAT_FOREVER,
                          0, false, "tick");
    step(3);
    scheduler()->pauseTarget(counter);
    step(3);
    EXPECT_TRUE(scheduler()->isTargetPaused(counter));
    scheduler()->resumeTarget(counter);
    step(2);
    EXPECT_EQ(counter->ticks, 5);
    // The lambda holds a bare pointer to the counter, so the timer goes before the test gives up
    // its reference.
    scheduler()->unschedule("tick", counter);
    step();
    EXPECT_EQ(counter->ticks, 5);
    counter->release();
}

TEST_F(SchedulerTest, RunOnMainThreadFromAnotherThreadRunsAtTheNextUpdate) {
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        scheduler()->runOnMainThread([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    // Joining first means the request is already queued and no other thread touches runs when it
    // is read.
    worker.join();
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    step();
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, NodeCallbacksPauseOffStageAndStopOnCleanup) {
    Scene* scene = Scene::create();
    Stage::getInstance()->startWithScene(scene);
    step();
    Node* node = Node::create();
    node->retain();
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
    step(2); // not on stage yet
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    step(2);
    EXPECT_EQ(calls, 2);
    node->removeFromParent(false);
    step(2);
    EXPECT_EQ(calls, 2);
    scene->addChild(node);
    step();
    EXPECT_EQ(calls, 3);
    // Removal with true drops the node's timers, so adding it again does not start them; removal
    // with false only paused them.
    node->removeFromParent(true);
    scene->addChild(node);
    step(2);
    EXPECT_EQ(calls, 3);
    node->release();
}

TEST_F(SchedulerTest, FramePoolIsDrainedAtTheEndOfEveryFrame) {
    int destroyed = 0;
    struct Probe : Ref {
        explicit Probe(int* d)
            : destroyed(d) {}
        ~Probe() override { ++*destroyed; }
        int* destroyed;
    };
    (new Probe(&destroyed))->autorelease();
    auto* kept = new Probe(&destroyed);
    kept->autorelease();
    // The extra reference outlives the drain: the first probe goes from 1 to 0 and is destroyed,
    // this one from 2 to 1 until release() below.
    kept->retain();
    EXPECT_EQ(destroyed, 0);
    step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(AutoreleasePool::framePool().size(), 0u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

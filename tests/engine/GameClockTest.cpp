#include "core/GameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace engine;

namespace {

// Frames of a display at `hertz` for `seconds`, their times jittered by up to `jitter` seconds (a fixed
// pattern, so that the test is the same every run); the ticks of every frame after the first.
std::multiset<int> runDisplay(GameClock& clock, double hertz, double seconds, double jitter, long& ticks) {
    std::multiset<int> perFrame;
    const long frames = std::lround(hertz * seconds);
    const double start = 1000.0;
    ticks = clock.ticksForFrame(start);
    for (long frame = 1; frame <= frames; ++frame) {
        const double wobble = jitter * ((frame % 3) - 1);
        const int n = clock.ticksForFrame(start + static_cast<double>(frame) / hertz + wobble);
        perFrame.insert(n);
        ticks += n;
    }
    return perFrame;
}

} // namespace

TEST(GameClockTest, EveryRefreshRatePlaysAtRealSpeed) {
    struct Case {
        double hertz;
        double jitter;
    };
    const Case cases[] = {{30, 0},
                          {50, 0},
                          {60, 0},
                          {75, 0},
                          {120, 0},
                          {144, 0},
                          // Display timing wobbles around the refresh by a millisecond or so.
                          {60, 0.0015},
                          {50, 0.001},
                          {144, 0.0005}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hertz << " Hz, jitter " << c.jitter * 1e3 << " ms");
        GameClock clock;
        long ticks = 0;
        const std::multiset<int> perFrame = runDisplay(clock, c.hertz, 10.0, c.jitter, ticks);
        // Ten seconds of game time for ten of wall time (the first frame's tick, plus at most one still
        // owed or run early).
        EXPECT_NEAR(static_cast<double>(ticks), 601.0, 1.0);
        EXPECT_EQ(clock.totalTicks(), ticks);
        // Each frame runs the whole ticks around its share, never a burst.
        const double share = 60.0 / c.hertz;
        EXPECT_GE(*perFrame.begin(), static_cast<int>(std::floor(share)));
        EXPECT_LE(*perFrame.rbegin(), static_cast<int>(std::ceil(share)));
    }
}

TEST(GameClockTest, JitteredSixtyHertzRunsOneTickEveryFrame) {
    GameClock clock;
    long ticks = 0;
    const std::multiset<int> perFrame = runDisplay(clock, 60.0, 5.0, 0.002, ticks);
    EXPECT_EQ(perFrame.count(1), perFrame.size());
}

TEST(GameClockTest, AStallRunsTheCapAndDropsTheRest) {
    GameClock clock(4);
    EXPECT_EQ(clock.ticksForFrame(0.0), 1);
    EXPECT_EQ(clock.ticksForFrame(2.0), 4) << "two seconds late: the cap, not 120 ticks";
    EXPECT_EQ(clock.ticksForFrame(2.0 + 1.0 / 60.0), 1) << "the stall leaves nothing owed";
    // A clock that steps back counts as no time.
    EXPECT_EQ(clock.ticksForFrame(1.0), 0);
    EXPECT_EQ(clock.ticksForFrame(1.0 + 1.0 / 60.0), 1);
}

TEST(GameClockTest, TimeWhilePausedIsNotCounted) {
    GameClock clock;
    EXPECT_EQ(clock.ticksForFrame(10.0), 1);
    EXPECT_EQ(clock.ticksForFrame(10.0 + 1.0 / 60.0), 1);
    clock.pause();
    EXPECT_TRUE(clock.isPaused());
    EXPECT_EQ(clock.ticksForFrame(12.0), 0);
    clock.resume(40.0);
    EXPECT_FALSE(clock.isPaused());
    // A second at 60 Hz after thirty seconds away: one second of game time.
    long ticks = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        ticks += clock.ticksForFrame(40.0 + frame / 60.0);
    }
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(clock.totalTicks(), 62);
}

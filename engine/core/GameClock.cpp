/*
 * Keeps a running balance of unspent time in owed_: each counted frame adds its elapsed time and
 * takes off the ticks it hands out.
 */
#include "core/GameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kEarlySlack = GameClock::kTickSeconds / 4.0;

} // namespace

GameClock::GameClock(int maxTicksPerFrame)
    : maxTicksPerFrame_(std::max(1, maxTicksPerFrame)) {}

int GameClock::ticksForFrame(double now) {
    if (paused_) {
        return 0;
    }
    if (!started_) {
        started_ = true;
        lastFrame_ = now;
        owed_ = 0.0;
        ++totalTicks_;
        return 1;
    }
    // A clock that steps back (a host that changed its time source) counts as no time.
    owed_ += std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    // A frame 15 ms after the last, with nothing owed, gets floor(19.17 / 16.67) = 1 tick and
    // leaves owed_ near -1.67 ms, which later frames make up.
    int ticks = static_cast<int>(std::floor((owed_ + kEarlySlack) / kTickSeconds));
    if (ticks > maxTicksPerFrame_) {
        ticks = maxTicksPerFrame_;
        owed_ = 0.0;
    } else {
        owed_ -= ticks * kTickSeconds;
    }
    totalTicks_ += ticks;
    return ticks;
}

void GameClock::pause() {
    paused_ = true;
}

void GameClock::resume(double now) {
    paused_ = false;
    if (started_) {
        lastFrame_ = now;
        owed_ = 0.0;
    }
}

} // namespace engine

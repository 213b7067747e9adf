// GameClock: turns the wall time between drawn frames into a whole number of fixed logic ticks of 1/60 s,
// so that the game keeps real time at any refresh rate while its logic (and every script, recording and
// replay) still advances in the same fixed steps.
//
// A host asks `ticksForFrame(now)` once per drawn frame with a monotonic time in seconds. The time not yet
// spent is carried over; a frame up to a quarter tick early already runs its tick (display timing jitters
// around the refresh), so a 60 Hz display runs one tick every frame. A stall runs at most the cap and
// drops the rest, so that a slow frame does not make the next one slower. Time between `pause()` and
// `resume()` is not counted.
#pragma once

namespace engine {

class GameClock {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0;
    // Enough for a 10 Hz frame rate; a longer frame slows the game instead of running ever more ticks.
    static constexpr int kDefaultMaxTicksPerFrame = 6;

    explicit GameClock(int maxTicksPerFrame = kDefaultMaxTicksPerFrame);

    // The ticks the frame drawn at `now` runs: one for the first frame (and the first after a resume),
    // none while paused.
    int ticksForFrame(double now);
    void pause();
    // Counting starts again at `now`: the frame drawn next runs the ticks due since then.
    void resume(double now);
    bool isPaused() const { return paused_; }
    // Every tick handed out so far.
    long totalTicks() const { return totalTicks_; }

private:
    int maxTicksPerFrame_;
    bool started_ = false;
    bool paused_ = false;
    double lastFrame_ = 0.0;
    // Wall time due but not yet run as ticks, in seconds; from a quarter tick below zero to under a tick.
    double owed_ = 0.0;
    long totalTicks_ = 0;
};

} // namespace engine

// FrameTiming: how the frame benches time their frames: a warm-up, then each frame's milliseconds, and the
// median of a run's times.
#pragma once

#include <functional>
#include <vector>

namespace bench {

// Draws `frames` frames after `warmUp` untimed ones and adds the milliseconds of each to `times`; the
// function gets the frame's number from 0.
void timeFrames(const std::function<void(int)>& drawFrame, int warmUp, int frames,
                std::vector<double>& times);
// The middle value (the mean of the two middle ones for an even count).
double median(std::vector<double> values);

} // namespace bench

/*
 * Times frames on the steady clock and reduces a list of times to its median.
 */
#include "FrameTiming.h"

#include <algorithm>
#include <chrono>

namespace bench {

void timeFrames(const std::function<void(int)>& drawFrame, int warmUp, int frames,
                std::vector<double>& times) {
    for (int f = 0; f < warmUp; ++f) {
        drawFrame(f);
    }
    for (int f = 0; f < frames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        // Numbering runs on from the warm-up: with warmUp 10 the first timed frame is number 10.
        drawFrame(warmUp + f);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

// Sorts its own copy; needs at least one value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace bench

// level: what the frames of a whole level cost on the main thread. For each patient the game plays
// itself headless (`vantrel --headless --autoplay --autoplay-patient N`, offscreen GL, one tick a frame) from
// the start through the home page, the level and the photo, and writes its own frame times
// (`--frame-times`: the main thread's CPU time of every frame). Over the frames after the home page is
// first shown: the median, the 99th percentile and the largest main-thread CPU time of a frame, the frames
// over 16.7 ms (a frame a 60 Hz screen would miss), and the worst frames, each named by the trace line
// nearest before it. The measure is the frame budget of a 60 Hz display: there is no --no-render reference
// run, since the autoplayer finds what to treat in the drawn pictures and cannot play without them.
//
//   build/default/bench/level/level [--patients N] [--frames N]
//     --patients N  the first N patients (6 unless told)
//     --frames N    stop each run after N frames (a short run for CI; the level is not finished)
#include "../support/GameProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kWorstShown = 5;

struct TraceLine {
    double time = 0;
    std::string what;
};

struct Level {
    bool measured = false;
    std::vector<double> cpuMs; // per frame after the home page
    long firstFrame = 0;       // the frame the home page was first shown on
    std::vector<TraceLine> trace;
    double peakMb = 0;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

Level play(const char* mode, int patient, long frames) {
    Level level;
    char path[] = "/tmp/vantrel-level-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        std::perror("level: no file for the frame times");
        return level;
    }
    close(fd);
    const bench::LineWatch traceLine = [&level](const std::string& line) {
        double time = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "[trace] t=%lf %n", &time, &used) == 1 && used > 0) {
            level.trace.push_back({time, line.substr(static_cast<std::size_t>(used))});
        }
        return false;
    };
    const bench::GameRun run =
        bench::runGame(VANTREL_BINARY,
                       {"--assets", VANTREL_ASSET_DIR, mode, "--autoplay", "--autoplay-patient",
                        std::to_string(patient), "--seed", std::to_string(patient), "--frames",
                        std::to_string(frames), "--trace", "--frame-times", path},
                       {traceLine});
    level.peakMb = run.peakMb;
    // A short run ends before the level does: the autoplayer says it was not finished (exit 1).
    if (run.exitCode != 0 && frames >= 40000) {
        std::printf("  patient %d %s: the game exited with %d\n", patient, mode, run.exitCode);
        unlink(path);
        return level;
    }
    double home = -1;
    for (const TraceLine& line : level.trace) {
        if (line.what == "screen home") {
            home = line.time;
            break;
        }
    }
    // Headless, frame f runs the tick that starts at game time f / 60.
    level.firstFrame = home < 0 ? 0 : static_cast<long>(home * 60.0 + 0.5);
    std::ifstream in(path);
    long frame = 0;
    double cpu = 0;
    double wall = 0;
    while (in >> frame >> cpu >> wall) {
        if (frame >= level.firstFrame) {
            level.cpuMs.push_back(cpu);
        }
    }
    unlink(path);
    level.measured = home >= 0 && !level.cpuMs.empty();
    return level;
}

// The trace line at or before `frame`'s tick (the one that tells what was happening), or "".
std::string nearestLine(const Level& level, long frame) {
    // Trace times are printed to the millisecond.
    const double time = static_cast<double>(frame) / 60.0 + 0.0006;
    std::string found = "(before any trace line)";
    for (const TraceLine& line : level.trace) {
        if (line.time > time) {
            break;
        }
        found = "t=" + std::to_string(line.time).substr(0, std::to_string(line.time).find('.') + 4) + " " +
                line.what;
    }
    return found;
}

void report(const char* mode, int patient, const Level& level) {
    const std::vector<double>& cpu = level.cpuMs;
    const long over = std::count_if(cpu.begin(), cpu.end(), [](double ms) { return ms > kBudgetMs; });
    std::printf("  patient %d %-12s %6zu frames after the home page: p50 %.2f ms, p99 %.2f ms, max %.2f ms, "
                "%ld over %.1f ms; peak %.1f MB\n",
                patient, mode, cpu.size(), percentile(cpu, 0.5), percentile(cpu, 0.99),
                cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()), over, kBudgetMs, level.peakMb);
    std::vector<std::size_t> order(cpu.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const std::size_t shown = std::min<std::size_t>(kWorstShown, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                      [&cpu](std::size_t a, std::size_t b) { return cpu[a] > cpu[b]; });
    for (std::size_t i = 0; i < shown; ++i) {
        const long frame = level.firstFrame + static_cast<long>(order[i]);
        std::printf("      frame %6ld %7.2f ms  %s\n", frame, cpu[order[i]],
                    nearestLine(level, frame).c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    int patients = 6;
    long frames = 40000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--patients") == 0 && i + 1 < argc) {
            patients = std::clamp(std::atoi(argv[++i]), 1, 6);
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1L, std::atol(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: level [--patients N] [--frames N]\n");
            return 2;
        }
    }
    std::printf("autoplayed levels, main-thread CPU time of each frame after the home page\n");
    std::vector<double> all;
    long overAll = 0;
    for (int patient = 1; patient <= patients; ++patient) {
        const Level level = play("--headless", patient, frames);
        if (!level.measured) {
            std::printf("  patient %d: no frame after the home page was measured\n", patient);
            return 1;
        }
        report("--headless", patient, level);
        all.insert(all.end(), level.cpuMs.begin(), level.cpuMs.end());
        overAll +=
            std::count_if(level.cpuMs.begin(), level.cpuMs.end(), [](double ms) { return ms > kBudgetMs; });
    }
    std::printf("\nall levels, %zu frames: p50 %.2f ms, p99 %.2f ms, max %.2f ms, %ld over %.1f ms\n",
                all.size(), percentile(all, 0.5), percentile(all, 0.99),
                all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()), overAll, kBudgetMs);
    return 0;
}

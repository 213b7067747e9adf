// startup: how soon the game shows something after exec, and what it costs. Runs `vantrel --frames 90
// --trace` (loading done, home page shown) five times with the offscreen GL context and five times with
// no GL at all (the same game and loading with nothing drawn: the reference), each in a fresh data
// folder. For each run, counted from exec:
//   first frame  the first trace line stamped after frame one (the first frame has been drawn and, when
//                headless, finished by the GL driver)
//   home page    the trace line "screen home"
//   exit         the process has ended (90 frames and the teardown)
// and the CPU time (user + system) and peak resident memory of the child (wait4's rusage); then the
// median of the runs and the headless figures over the reference's.
//
//   build/default/bench/startup/startup [--runs N] [--frames N]
#include "../support/GameProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Series {
    std::vector<double> firstFrame, home, wall, cpu, peak;
    bool sound = true;
};

// The first trace line stamped after frame one: its game time is not 0.000.
bool afterFirstFrame(const std::string& line) {
    return line.rfind("[trace] t=", 0) == 0 && line.rfind("[trace] t=0.000 ", 0) != 0;
}

bool homeShown(const std::string& line) {
    return line.size() >= 12 && line.compare(line.size() - 12, 12, " screen home") == 0;
}

Series runSeries(const char* mode, int runs, long frames) {
    std::printf("vantrel %s --frames %ld\n", mode, frames);
    std::printf("  %-6s %12s %10s %10s %10s %10s\n", "run", "first frame", "home page", "exit", "cpu ms",
                "peak MB");
    Series series;
    for (int run = 1; run <= runs; ++run) {
        const bench::GameRun result = bench::runGame(
            VANTREL_BINARY,
            {"--assets", VANTREL_ASSET_DIR, mode, "--frames", std::to_string(frames), "--trace"},
            {afterFirstFrame, homeShown});
        const bool reached = result.exitCode == 0 && result.seenMs[0] >= 0 && result.seenMs[1] >= 0;
        std::printf("  %-6d %12.1f %10.1f %10.1f %10.1f %10.1f%s\n", run, result.seenMs[0], result.seenMs[1],
                    result.wallMs, result.cpuMs, result.peakMb,
                    result.exitCode != 0 ? "  (failed)"
                    : reached            ? ""
                                         : "  (no home page)");
        series.sound = series.sound && reached;
        series.firstFrame.push_back(result.seenMs[0]);
        series.home.push_back(result.seenMs[1]);
        series.wall.push_back(result.wallMs);
        series.cpu.push_back(result.cpuMs);
        series.peak.push_back(result.peakMb);
    }
    std::printf("  %-6s %12.1f %10.1f %10.1f %10.1f %10.1f\n\n", "median", bench::median(series.firstFrame),
                bench::median(series.home), bench::median(series.wall), bench::median(series.cpu),
                bench::median(series.peak));
    return series;
}

int usage() {
    std::fprintf(stderr, "usage: startup [--runs N] [--frames N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    long frames = 90;
    if ((argc - 1) % 2 != 0) {
        return usage();
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1L, std::atol(argv[i + 1]));
        } else {
            return usage();
        }
    }
    std::printf("milliseconds from exec (first frame, home page, exit), CPU time and peak memory\n\n");
    const Series headless = runSeries("--headless", runs, frames);
    const Series reference = runSeries("--no-render", runs, frames);
    if (!headless.sound || !reference.sound) {
        std::printf("a run failed or never reached the home page\n");
        return 1;
    }
    std::printf("headless over no-render: first frame %.2fx, home page %.2fx, peak memory %.2fx\n",
                bench::median(headless.firstFrame) / bench::median(reference.firstFrame),
                bench::median(headless.home) / bench::median(reference.home),
                bench::median(headless.peak) / bench::median(reference.peak));
    return 0;
}

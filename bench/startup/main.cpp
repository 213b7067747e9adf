// startup: how soon the game shows something after exec, and what it costs. Runs `vantrel --frames 90
// --trace` (loading done, home page shown) five times each: in a window on an X server of the bench's own
// (Xvfb), which keeps to 60 frames a second as the player's game does (paced); with the offscreen GL
// context (--headless, frames as fast as they go); and with no GL at all (--no-render: the same game and
// loading with nothing drawn, the reference). Each run gets a fresh data folder. For each run, counted
// from exec:
//   first frame    the first trace line stamped after frame one (the first frame has been drawn and,
//                  when headless, finished by the GL driver)
//   home page      the trace line "screen home"
//   exit           the process has ended (90 frames and the teardown)
// the CPU time (user + system) and peak resident memory of the child (wait4's rusage), and from the
// game's --frame-times file the longest loading frame: the most CPU time the main thread spent on one
// frame from the loading screen's opening ("layout 1 open") to the home page, and on the start-up frame
// (frame 1, where the game reads its configuration and opens the loading screen). Then the medians and
// the drawn figures over the reference's.
//
//   build/default/bench/startup/startup [--runs N] [--frames N]
#include "../support/GameProcess.h"
#include "VirtualDisplay.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Series {
    std::vector<double> firstFrame, home, wall, cpu, peak, loadingFrame, startFrame;
    bool sound = true;
};

// The first trace line stamped after frame one: its game time is not 0.000.
bool afterFirstFrame(const std::string& line) {
    return line.rfind("[trace] t=", 0) == 0 && line.rfind("[trace] t=0.000 ", 0) != 0;
}

bool endsWith(const std::string& line, const char* tail) {
    const std::size_t length = std::strlen(tail);
    return line.size() >= length && line.compare(line.size() - length, length, tail) == 0;
}

// The frame a trace line was written in (its game time counts frames of 1/60 s).
long frameOf(const std::string& line) {
    return std::lround(std::atof(line.c_str() + std::strlen("[trace] t=")) * 60.0);
}

struct FrameTimes {
    double longestLoading = -1;
    long longestFrame = -1;
    double startUp = -1;
};

// The game's --frame-times lines "frame cpu_ms wall_ms".
FrameTimes readFrameTimes(const std::string& path, long firstLoading, long home) {
    FrameTimes times;
    std::ifstream in(path);
    long frame = 0;
    double cpu = 0;
    double wall = 0;
    while (in >> frame >> cpu >> wall) {
        if (frame == 1) {
            times.startUp = cpu;
        }
        if (frame >= firstLoading && frame <= home && cpu > times.longestLoading) {
            times.longestLoading = cpu;
            times.longestFrame = frame;
        }
    }
    return times;
}

// `mode`: the switch that chooses how the game draws (none: in a window).
Series runSeries(const char* title, const std::string& mode, int runs, long frames) {
    std::printf("%s: vantrel %s%s--frames %ld\n", title, mode.c_str(), mode.empty() ? "" : " ", frames);
    std::printf("  %-6s %12s %10s %10s %10s %10s %16s %10s\n", "run", "first frame", "home page", "exit",
                "cpu ms", "peak MB", "loading frame", "frame 1");
    Series series;
    char timesPath[] = "/tmp/vantrel-frame-times-XXXXXX";
    const int fd = mkstemp(timesPath);
    if (fd >= 0) {
        close(fd);
    }
    for (int run = 1; run <= runs; ++run) {
        long opened = -1;
        long home = -1;
        std::vector<std::string> arguments = {"--assets", VANTREL_ASSET_DIR};
        if (!mode.empty()) {
            arguments.push_back(mode);
        }
        arguments.insert(arguments.end(),
                         {"--frames", std::to_string(frames), "--trace", "--frame-times", timesPath});
        const bench::GameRun result = bench::runGame(VANTREL_BINARY, arguments,
                                                     {afterFirstFrame,
                                                      [&](const std::string& line) {
                                                          if (!endsWith(line, " screen home")) {
                                                              return false;
                                                          }
                                                          home = frameOf(line);
                                                          return true;
                                                      },
                                                      [&](const std::string& line) {
                                                          if (!endsWith(line, " layout 1 open")) {
                                                              return false;
                                                          }
                                                          opened = frameOf(line);
                                                          return true;
                                                      }});
        const bool reached =
            result.exitCode == 0 && result.seenMs[0] >= 0 && result.seenMs[1] >= 0 && opened >= 0;
        const FrameTimes times = readFrameTimes(timesPath, opened, home);
        char loading[32];
        std::snprintf(loading, sizeof loading, "%.1f (#%ld)", times.longestLoading, times.longestFrame);
        std::printf("  %-6d %12.1f %10.1f %10.1f %10.1f %10.1f %16s %10.1f%s\n", run, result.seenMs[0],
                    result.seenMs[1], result.wallMs, result.cpuMs, result.peakMb, loading, times.startUp,
                    result.exitCode != 0 ? "  (failed)"
                    : reached            ? ""
                                         : "  (no home page)");
        series.sound = series.sound && reached;
        series.firstFrame.push_back(result.seenMs[0]);
        series.home.push_back(result.seenMs[1]);
        series.wall.push_back(result.wallMs);
        series.cpu.push_back(result.cpuMs);
        series.peak.push_back(result.peakMb);
        series.loadingFrame.push_back(times.longestLoading);
        series.startFrame.push_back(times.startUp);
    }
    std::remove(timesPath);
    char loading[32];
    std::snprintf(loading, sizeof loading, "%.1f", bench::median(series.loadingFrame));
    std::printf("  %-6s %12.1f %10.1f %10.1f %10.1f %10.1f %16s %10.1f\n\n", "median",
                bench::median(series.firstFrame), bench::median(series.home), bench::median(series.wall),
                bench::median(series.cpu), bench::median(series.peak), loading,
                bench::median(series.startFrame));
    return series;
}

void printRatios(const char* title, const Series& drawn, const Series& reference) {
    std::printf("%s over no-render: first frame %.2fx, home page %.2fx, peak memory %.2fx\n", title,
                bench::median(drawn.firstFrame) / bench::median(reference.firstFrame),
                bench::median(drawn.home) / bench::median(reference.home),
                bench::median(drawn.peak) / bench::median(reference.peak));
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
    std::printf("milliseconds from exec (first frame, home page, exit), CPU time, peak memory, and the main\n"
                "thread's CPU milliseconds on the longest loading frame (its number) and on frame 1\n\n");
    Series window;
    {
        bench::VirtualDisplay display;
        if (display.ready()) {
            window = runSeries("paced, in a window (Xvfb)", "", runs, frames);
        } else {
            std::printf("paced, in a window: not run: %s\n\n", display.fault().c_str());
        }
    }
    const Series headless = runSeries("unpaced, offscreen", "--headless", runs, frames);
    const Series reference = runSeries("reference, no GL", "--no-render", runs, frames);
    if (!window.sound || !headless.sound || !reference.sound) {
        std::printf("a run failed or never reached the home page\n");
        return 1;
    }
    if (!window.home.empty()) {
        printRatios("window", window, reference);
    }
    printRatios("headless", headless, reference);
    return 0;
}

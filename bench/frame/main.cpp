// frame: what a frame of the busiest game screen of a real level costs: inside the mouth, the magnifier
// placed, a finger holding a tool and moving it all the time. Runs
// `vantrel --headless` (offscreen GL, every frame finished by the driver) with that input twice, to the
// game screen plus a few frames and to the same plus --extra frames (600 unless told), and takes the
// difference of the two runs' wall-clock and CPU times over the extra frames: the cost of one frame of
// that screen, start-up and teardown cancelled out. The reference is the same pair of runs with
// --no-render (the same game, input and scene graph with nothing drawn): what is left over it is the
// drawing. Each pair runs --runs times (3 unless told); the figures are medians. It also prints the draw
// calls and quads of the screen's last frames (the game's trace reports them when they change).
// With --instructions it counts instead the CPU instructions of a frame of that screen: the same pair of
// --no-render runs (the game's logic, the scene visited and its quads batched and handed to the null
// device) under callgrind, the main thread's alone, the difference of the two totals over the extra
// frames.
//
//   build/default/bench/frame/frame [--runs N] [--extra N] [--instructions]
#include "../support/GameProcess.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The busiest screen of a real level: bench/frame/inside_mouth.txt is patient 1 as the autoplayer played
// it (seed 1) through the outer pages and the endoscope into the mouth, the magnifier placed and a tool
// picked up at 129.7 s; from 131 s the finger keeps moving the tool in a small circle there (19-23 draw
// calls, about 175 quads).
constexpr long kGameFrames = 132 * 60;
constexpr double kCircleFrom = 131.0;
constexpr const char* kSeed = "1";

std::string writeInput(long lastFrame) {
    char path[] = "/tmp/vantrel-frame-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    close(fd);
    std::ofstream out(path);
    std::ifstream recorded(VANTREL_FRAME_INPUT);
    out << recorded.rdbuf();
    int step = 0;
    for (double t = kCircleFrom; t * 60.0 < static_cast<double>(lastFrame); t += 0.1, ++step) {
        // A small circle inside the mouth, so that the tool is in use every frame.
        const int x = 221 + (step % 4 < 2 ? 0 : 40);
        const int y = 445 + (step % 4 == 1 || step % 4 == 2 ? 40 : 0);
        out << t << " move " << x << " " << y << "\n";
    }
    return path;
}

struct PerFrame {
    bool measured = false;
    double wallMs = 0;
    double cpuMs = 0;
    // The game's trace line "draws N quads M" comes whenever a frame's draw calls differ from the last
    // reported: the last one of a run holds for the screen's last frames.
    std::string lastDraws;
};

PerFrame measure(const char* mode, const std::string& input, long extra, int runs) {
    PerFrame result;
    std::vector<double> walls, cpus;
    std::printf("vantrel %s: %ld and %ld frames\n", mode, kGameFrames, kGameFrames + extra);
    for (int run = 1; run <= runs; ++run) {
        bench::GameRun pair[2];
        std::string draws;
        const bench::LineWatch drawsLine = [&draws](const std::string& line) {
            const std::size_t at = line.find(" draws ");
            if (line.rfind("[trace] ", 0) == 0 && at != std::string::npos) {
                draws = line.substr(at + 1);
            }
            return false;
        };
        for (int i = 0; i < 2; ++i) {
            const long frames = kGameFrames + (i ? extra : 0);
            pair[i] = bench::runGame(VANTREL_BINARY,
                                     {"--assets", VANTREL_ASSET_DIR, mode, "--frames", std::to_string(frames),
                                      "--input", input, "--seed", kSeed, "--trace"},
                                     {drawsLine});
            if (pair[i].exitCode != 0) {
                std::printf("  run %d failed (exit %d)\n", run, pair[i].exitCode);
                return {};
            }
        }
        const double wall = (pair[1].wallMs - pair[0].wallMs) / static_cast<double>(extra);
        const double cpu = (pair[1].cpuMs - pair[0].cpuMs) / static_cast<double>(extra);
        std::printf("  run %d: %.3f ms a frame, %.3f ms of CPU a frame, peak %.1f MB\n", run, wall, cpu,
                    pair[1].peakMb);
        walls.push_back(wall);
        cpus.push_back(cpu);
        result.lastDraws = draws;
    }
    result.measured = true;
    result.wallMs = bench::median(walls);
    result.cpuMs = bench::median(cpus);
    return result;
}

// The instructions callgrind counted in a run, from the "summary:" line of its output file; -1 if none.
long long summaryOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("summary:", 0) == 0) {
            return std::atoll(line.c_str() + 8);
        }
    }
    return -1;
}

// Engine instructions a frame of the screen: the --no-render pair under callgrind.
int countInstructions(const std::string& input, long extra) {
    char folderTemplate[] = "/tmp/vantrel-frame-callgrind-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder) {
        std::perror("frame: no folder for callgrind's output");
        return 1;
    }
    long long totals[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const long frames = kGameFrames + (i ? extra : 0);
        const std::string out = std::string(folder) + "/run" + std::to_string(i) + ".out";
        const bench::GameRun run = bench::runGame(
            VANTREL_BINARY,
            {"--assets", VANTREL_ASSET_DIR, "--no-render", "--frames", std::to_string(frames), "--input",
             input, "--seed", kSeed},
            {}, {"valgrind", "--tool=callgrind", "--separate-threads=yes", "--callgrind-out-file=" + out});
        // One file a thread; the main thread's is the first (the audio and decoder threads are not the
        // frame's work).
        totals[i] = summaryOf(out + "-01");
        std::printf("  callgrind, %ld frames: exit %d, %lld instructions\n", frames, run.exitCode, totals[i]);
        if (run.exitCode != 0 || totals[i] < 0) {
            std::fprintf(stderr, "frame: the run under callgrind failed (is valgrind installed?)\n");
            std::filesystem::remove_all(folder);
            return 1;
        }
    }
    std::filesystem::remove_all(folder);
    std::printf("\nbusiest game screen, --no-render under callgrind, %ld frames apart\n", extra);
    std::printf("  engine instructions a frame on the main thread: %lld\n", (totals[1] - totals[0]) / extra);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 3;
    long extra = 600;
    bool instructions = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") == 0) {
            instructions = true;
        } else if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (i + 1 < argc && std::strcmp(argv[i], "--extra") == 0) {
            extra = std::max(1L, std::atol(argv[++i]));
        }
    }
    const std::string input = writeInput(kGameFrames + extra);
    if (input.empty()) {
        std::fprintf(stderr, "frame: no input file could be written\n");
        return 1;
    }
    if (instructions) {
        const int status = countInstructions(input, extra);
        std::remove(input.c_str());
        return status;
    }
    const PerFrame drawn = measure("--headless", input, extra, runs);
    const PerFrame plain = measure("--no-render", input, extra, runs);
    std::remove(input.c_str());
    if (!drawn.measured || !plain.measured) {
        return 1;
    }
    std::printf("\nbusiest game screen, medians of %d pairs of runs, %ld frames apart\n", runs, extra);
    std::printf("  %-34s %10.3f ms a frame (%.3f ms CPU)\n", "headless (drawn, GL finished)", drawn.wallMs,
                drawn.cpuMs);
    std::printf("  %-34s %10.3f ms a frame (%.3f ms CPU)\n", "no-render (the same, nothing drawn)",
                plain.wallMs, plain.cpuMs);
    std::printf("  drawing: %.3f ms a frame\n", drawn.wallMs - plain.wallMs);
    std::printf("  the screen's last frames: %s\n",
                drawn.lastDraws.empty() ? "(no draw count in the trace)" : drawn.lastDraws.c_str());
    return 0;
}

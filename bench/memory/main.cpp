// memory: what the game takes at the home page, and does it stay flat while frames go by? Runs `vantrel
// --headless --frames N` for a short and a long run (600 and 3,000 frames unless told: the home page is
// up after about 60), each several times in a fresh data folder: with every texture kind the GL has, and
// with S3TC hidden from it (Mesa's MESA_EXTENSION_OVERRIDE, as on the many GLES devices without it);
// the same runs with --no-render (the same game with no GL at all) are the reference. Prints the peak
// resident memory of each run (wait4's rusage) and the median, the bytes the home page's pictures take
// as textures by format (the game's "texture bytes" trace line: what a phone's GPU memory holds), then
// how much the long run grew over the short one for each mode. Flat memory: the headless growth is as
// small as the reference's.
//
//   build/default/bench/memory/memory [--runs N] [--short N] [--long N]
#include "../support/GameProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kHiddenS3tc = "-GL_EXT_texture_compression_s3tc -GL_EXT_texture_compression_s3tc_srgb";

struct Mode {
    const char* label;
    const char* flag;
    // Extensions hidden from the GL, or null.
    const char* hidden;
};

// The median peak of `runs` runs in one mode and length; -1 when a run failed.
double medianPeak(const Mode& mode, long frames, int runs) {
    std::vector<double> peaks;
    std::string textures;
    const bench::LineWatch textureLine = [&textures](const std::string& line) {
        const std::size_t at = line.find(" texture bytes ");
        if (line.rfind("[trace] ", 0) == 0 && at != std::string::npos) {
            textures = line.substr(at + 15);
        }
        return false;
    };
    if (mode.hidden) {
        setenv("MESA_EXTENSION_OVERRIDE", mode.hidden, 1);
    }
    std::printf("  %-20s --frames %-5ld", mode.label, frames);
    for (int run = 0; run < runs; ++run) {
        const bench::GameRun result = bench::runGame(
            VANTREL_BINARY,
            {"--assets", VANTREL_ASSET_DIR, mode.flag, "--frames", std::to_string(frames), "--trace"},
            {textureLine});
        if (result.exitCode != 0) {
            std::printf("  (run failed, exit %d)\n", result.exitCode);
            unsetenv("MESA_EXTENSION_OVERRIDE");
            return -1.0;
        }
        std::printf(" %7.1f", result.peakMb);
        peaks.push_back(result.peakMb);
    }
    unsetenv("MESA_EXTENSION_OVERRIDE");
    const double peak = bench::median(peaks);
    std::printf("   median %7.1f MB\n", peak);
    if (!textures.empty()) {
        std::printf("  %-20s texture bytes of the last screen: %s\n", "", textures.c_str());
    }
    return peak;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 3;
    long shortRun = 600;
    long longRun = 3000;
    for (int i = 1; i < argc; i += 2) {
        const long value = i + 1 < argc ? std::atol(argv[i + 1]) : 0;
        if (value < 1) {
            std::fprintf(stderr, "usage: memory [--runs N] [--short N] [--long N]\n");
            return 2;
        }
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--short") == 0) {
            shortRun = value;
        } else if (std::strcmp(argv[i], "--long") == 0) {
            longRun = value;
        } else {
            std::fprintf(stderr, "usage: memory [--runs N] [--short N] [--long N]\n");
            return 2;
        }
    }
    std::printf("peak resident memory, MB (each run, then the median of %d)\n", runs);
    bool failed = false;
    const Mode modes[] = {{"--headless", "--headless", nullptr},
                          {"--headless, no S3TC", "--headless", kHiddenS3tc},
                          {"--no-render", "--no-render", nullptr}};
    for (const Mode& mode : modes) {
        const double shortPeak = medianPeak(mode, shortRun, runs);
        const double longPeak = medianPeak(mode, longRun, runs);
        if (shortPeak < 0 || longPeak < 0) {
            failed = true;
            continue;
        }
        std::printf("  %s: %ld -> %ld frames grows by %.1f MB (%.2f kB per frame)\n\n", mode.label, shortRun,
                    longRun, longPeak - shortPeak,
                    (longPeak - shortPeak) * 1024.0 / static_cast<double>(std::max(1L, longRun - shortRun)));
    }
    return failed ? 1 : 0;
}

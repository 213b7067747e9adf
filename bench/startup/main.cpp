// startup: the whole game process from exec to exit for 90 frames (loading done, home page shown), five
// runs with the offscreen GL context and five without GL, each in a fresh data folder. Reports wall
// time, CPU time (user + system) and peak resident memory of the child process (wait4's rusage), each
// run and the median.
//
//   build/default/bench/startup/startup [--runs N] [--frames N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunFigures {
    double wallMs = 0.0;
    double cpuMs = 0.0;
    double peakMb = 0.0;
    bool homeShown = false;
    int exitCode = -1;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// One run of the game in a data folder of its own; its trace tells whether the home page was reached.
RunFigures RunGame(const char* renderSwitch, long frames) {
    RunFigures figures;
    char folderTemplate[] = "/tmp/vantrel-startup-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder) {
        std::perror("startup: mkdtemp");
        return figures;
    }
    const std::string dataDir = std::string(folder) + "/data";
    const std::string tracePath = std::string(folder) + "/trace.txt";
    std::vector<std::string> arguments = {
        VANTREL_BINARY, "--assets", VANTREL_ASSET_DIR,      "--data-dir", dataDir,
        renderSwitch,   "--frames", std::to_string(frames), "--trace"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, tracePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "startup: cannot start %s: %s\n", VANTREL_BINARY, std::strerror(spawned));
        std::filesystem::remove_all(folder);
        return figures;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
    }
    const auto end = std::chrono::steady_clock::now();

    figures.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    figures.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    // Linux reports the peak resident set in kilobytes.
    figures.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream trace(tracePath);
    std::stringstream text;
    text << trace.rdbuf();
    figures.homeShown = text.str().find(" screen home\n") != std::string::npos;
    std::filesystem::remove_all(folder);
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Runs the series and prints it; false when a run failed or never reached the home page.
bool RunSeries(const char* renderSwitch, int runs, long frames) {
    std::printf("vantrel %s --frames %ld\n", renderSwitch, frames);
    std::printf("  %-6s %10s %10s %10s\n", "run", "wall ms", "cpu ms", "peak MB");
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> peak;
    bool sound = true;
    for (int run = 1; run <= runs; ++run) {
        const RunFigures figures = RunGame(renderSwitch, frames);
        std::printf("  %-6d %10.1f %10.1f %10.1f%s\n", run, figures.wallMs, figures.cpuMs, figures.peakMb,
                    figures.exitCode != 0 ? "  (failed)"
                    : figures.homeShown   ? ""
                                          : "  (no home page)");
        sound = sound && figures.exitCode == 0 && figures.homeShown;
        wall.push_back(figures.wallMs);
        cpu.push_back(figures.cpuMs);
        peak.push_back(figures.peakMb);
    }
    std::printf("  %-6s %10.1f %10.1f %10.1f\n\n", "median", Median(wall), Median(cpu), Median(peak));
    return sound;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    long frames = 90;
    if ((argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: startup [--runs N] [--frames N]\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1L, std::atol(argv[i + 1]));
        } else {
            std::fprintf(stderr, "usage: startup [--runs N] [--frames N]\n");
            return 2;
        }
    }
    const bool headless = RunSeries("--headless", runs, frames);
    const bool noRender = RunSeries("--no-render", runs, frames);
    return headless && noRender ? 0 : 1;
}

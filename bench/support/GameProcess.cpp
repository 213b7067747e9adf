/*
 * Runs a command to its end and measures it. runGame makes a temporary folder and a
 * pseudo-terminal, spawns the child with its output on that terminal, and reads lines until the
 * child's side closes, stamping the first line each watch accepts. Only then does it reap the
 * child, which yields the exit code, CPU time and peak memory. A run that could not be started
 * comes back with exitCode -1 and every seenMs at -1.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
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

extern char** environ;

namespace bench {

namespace {

double milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// A pseudo-terminal pair: the master stays with the bench, the child writes to the replica's path.
bool openTerminal(int& master, std::string& replicaPath) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("bench: no pseudo-terminal");
        return false;
    }
    const char* name = ptsname(master);
    if (!name) {
        std::perror("bench: ptsname");
        return false;
    }
    replicaPath = name;
    return true;
}

} // namespace

GameRun runGame(const std::string& binary, const std::vector<std::string>& arguments,
                const std::vector<LineWatch>& watches, const std::vector<std::string>& wrapper) {
    GameRun run;
    // Filled before anything can fail, so a caller may index seenMs by watch even after a failed
    // start.
    run.seenMs.assign(watches.size(), -1.0);
    char folderTemplate[] = "/tmp/vantrel-bench-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    int master = -1;
    std::string replica;
    if (!folder || !openTerminal(master, replica)) {
        std::perror("bench: cannot prepare the run");
        return run;
    }
    // The wrapper's words come first, so argv[0] is the wrapper if there is one and the game
    // otherwise.
    std::vector<std::string> all = wrapper;
    all.insert(all.end(), {binary, "--data-dir", std::string(folder) + "/data"});
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The replica is opened only in the child: a descriptor held by the bench itself would keep
    // the read loop below from ending.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, replica.c_str(), O_WRONLY | O_NOCTTY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, master);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // A wrapper is looked for on the PATH; the game binary is always named by its path.
    const int spawned = wrapper.empty()
                            ? posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ)
                            : posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "bench: cannot start %s: %s\n", argv[0], std::strerror(spawned));
        close(master);
        std::filesystem::remove_all(folder);
        return run;
    }
    // Read the output as it comes until the child has closed its side (read fails with EIO then).
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        // One stamp serves the whole chunk: lines that arrive in the same read get equal times.
        const double now =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (ssize_t i = 0; i < got; ++i) {
            // The terminal ends lines with CR LF.
            if (buffer[i] == '\r') {
                continue;
            }
            // The partial line outlives the read, so a line split over two chunks is joined before
            // the watches see it.
            if (buffer[i] != '\n') {
                line.push_back(buffer[i]);
                continue;
            }
            for (std::size_t w = 0; w < watches.size(); ++w) {
                // A watch that has matched is not called again, so its side effects also stop at
                // the first match.
                if (run.seenMs[w] < 0 && watches[w](line)) {
                    run.seenMs[w] = now;
                }
            }
            line.clear();
        }
    }
    int status = 0;
    rusage usage{};
    // Waits again when a signal interrupts the call.
    while (wait4(child, &status, 0, &usage) < 0) {
    }
    const auto end = std::chrono::steady_clock::now();
    close(master);
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    // Linux reports the peak resident set in kilobytes.
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child ended by a signal has no exit status and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(folder);
    return run;
}

double median(std::vector<double> values) {
    // An empty list gives 0; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace bench

// GameProcess: one run of the game binary, measured from outside. The child's standard output is a
// pseudo-terminal, so the game writes each trace line as it happens (line buffering) and the bench can
// stamp the moment a line arrives, counted from exec. Peak resident memory and CPU time come from the
// kernel's account of the child (wait4). Used by the whole-process benches (startup, memory).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct GameRun {
    double wallMs = 0.0; // exec to exit
    double cpuMs = 0.0;  // user + system
    double peakMb = 0.0; // peak resident set
    int exitCode = -1;
    // For each watch, milliseconds from exec until the first output line it accepts; -1 if none.
    std::vector<double> seenMs;
};

// Accepts an output line (without its line end).
using LineWatch = std::function<bool(const std::string& line)>;

// Runs `binary` with `arguments` in a fresh data folder (passed as --data-dir), its error output
// discarded, watching its standard output with the given watches. A `wrapper` (a program found on the
// PATH and its own arguments, e.g. a valgrind tool) runs the game under it; the figures are then the
// wrapper's run.
GameRun runGame(const std::string& binary, const std::vector<std::string>& arguments,
                const std::vector<LineWatch>& watches, const std::vector<std::string>& wrapper = {});

double median(std::vector<double> values);

} // namespace bench

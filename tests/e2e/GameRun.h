// GameRun: one run of the real game binary on the real assets, without a window, in a data folder that
// several runs may share (settings persist between them). The test gives the frames to run and the
// timed input lines; the run writes them to a script, starts the game with --trace and --dump-tree, and
// hands back the exit status, the trace lines, the dumped scene tree and the log.
// Uses: the game binary (VANTREL_BINARY), the asset folder (VANTREL_ASSET_DIR), TraceLog, SceneTree.
#pragma once

#include "SceneTree.h"
#include "TraceLog.h"

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

struct GameRunResult {
    // The exit code, or -1 when the game did not end by itself (a signal, it could not start, or it was
    // still running after its time limit and was ended).
    int exitCode = -1;
    TraceLog trace;
    // Empty when the game wrote no dump.
    SceneTree tree;
    // Everything the game logged (standard error).
    std::string log;
};

// One run of any program: the exit code (as GameRunResult's), standard output and standard error.
struct ProgramRunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Far more than a run of a few screens needs, even under the sanitizers.
constexpr std::chrono::seconds kRunTimeLimit{120};

// Runs `arguments` (the program first) to its end, with its output kept in `workDir` (which must exist
// and end in '/'). `environment` holds NAME=VALUE settings that replace or add to this process's;
// `directory`, when given, is its working directory. A run still going after `timeLimit` is ended.
ProgramRunResult RunProgram(const std::vector<std::string>& arguments, const std::string& workDir,
                            const std::vector<std::string>& environment = {},
                            const std::string& directory = "",
                            std::chrono::seconds timeLimit = kRunTimeLimit);

// The error and assertion lines of a run's log.
std::vector<std::string> Faults(const std::string& log);

class GameRun {
public:
    // Runs share `dataDir`; scripts and dumps go to `workDir`. Both must exist and end in '/'.
    GameRun(std::string dataDir, std::string workDir);

    // Frames of 1/60 s to run; 90 by default.
    GameRun& frames(long count);
    // One timed input line, e.g. "1.5 tap 320 240" (seconds from the start).
    GameRun& input(const std::string& line);
    // No GL at all instead of the offscreen context.
    GameRun& noRender();
    GameRun& screenshot(const std::string& path);
    // One NAME=VALUE setting of the game's environment.
    GameRun& environment(const std::string& assignment);
    // How long the run may take before it is ended (kRunTimeLimit by default).
    GameRun& timeLimit(std::chrono::seconds limit);
    // A switch of the game without a value, e.g. "--autoplay".
    GameRun& flag(const std::string& name);
    // A switch of the game with its value, e.g. ("--seed", "7").
    GameRun& option(const std::string& name, const std::string& value);
    // The input script is this file instead of the lines given with input().
    GameRun& inputFile(const std::string& path);

    GameRunResult run() const;

private:
    std::vector<std::string> arguments() const;

    std::string dataDir_;
    std::string workDir_;
    long frames_ = 90;
    std::vector<std::string> input_;
    bool noRender_ = false;
    std::string screenshot_;
    std::vector<std::string> environment_;
    std::vector<std::string> options_;
    std::string inputFile_;
    std::chrono::seconds timeLimit_ = kRunTimeLimit;
};

} // namespace e2e

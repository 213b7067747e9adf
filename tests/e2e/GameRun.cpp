/*
 * Turns settings gathered through chained calls into a command line, runs the game as a child
 * process and collects what it leaves behind. The script is written first, then the child runs
 * with its two output streams sent to files in the work folder. Once it has ended, the trace is
 * parsed from standard output, the log is taken from standard error and the tree is loaded from
 * the dump. The file names in the work folder are fixed, so runs that share one must follow one
 * another.
 */
#include "GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace e2e {

namespace {

// A file that cannot be opened reads as an empty string, so a program that never started looks
// like one that printed nothing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// This process's environment with `changes` (NAME=VALUE) put in.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        result.emplace_back(*entry);
    }
    for (const std::string& change : changes) {
        // The name keeps its '=', so a change to PATH=/x drops PATH=/usr/bin but leaves PATHEXT=y
        // alone. When two changes share a name, the later one wins.
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(result, [&name](const std::string& entry) { return entry.starts_with(name); });
        result.push_back(change);
    }
    return result;
}

// The pointers borrow the text of `strings`, which must outlive them unchanged. The closing null
// marks the end of the array, as posix_spawn expects for both arguments and environment.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& text : strings) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts `arguments` (the program first) with standard output and error going to the two files, and
// waits for it. The exit code, or -1.
int Spawn(const std::vector<std::string>& arguments, const std::string& outPath, const std::string& errPath,
          const std::vector<std::string>& environment, const std::string& directory,
          std::chrono::seconds timeLimit) {
    std::vector<char*> argv = Pointers(arguments);
    // Kept in a named variable because envp points into it until the child has been spawned.
    const std::vector<std::string> variables = EnvironmentWith(environment);
    std::vector<char*> envp = Pointers(variables);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in the order they were added, so the output files are opened before the
    // directory changes and relative paths to them still count from this process's directory.
    if (!directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&files, directory.c_str());
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return -1;
    }
    // A game that hangs is ended, so that the test fails instead of waiting for ever.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running, which leaves room to check
    // the deadline between short sleeps.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Blocks until the killed child is reaped, so no zombie stays behind and its output
            // files are no longer being written.
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProgramRunResult RunProgram(const std::vector<std::string>& arguments, const std::string& workDir,
                            const std::vector<std::string>& environment, const std::string& directory,
                            std::chrono::seconds timeLimit) {
    ProgramRunResult result;
    result.exitCode =
        Spawn(arguments, workDir + "out.txt", workDir + "log.txt", environment, directory, timeLimit);
    result.out = ReadFile(workDir + "out.txt");
    result.err = ReadFile(workDir + "log.txt");
    return result;
}

GameRun::GameRun(std::string dataDir, std::string workDir)
    : dataDir_(std::move(dataDir))
    , workDir_(std::move(workDir)) {}

GameRun& GameRun::frames(long count) {
    frames_ = count;
    return *this;
}

GameRun& GameRun::input(const std::string& line) {
    input_.push_back(line);
    return *this;
}

GameRun& GameRun::noRender() {
    noRender_ = true;
    return *this;
}

GameRun& GameRun::screenshot(const std::string& path) {
    screenshot_ = path;
    return *this;
}

GameRun& GameRun::environment(const std::string& assignment) {
    environment_.push_back(assignment);
    return *this;
}

GameRun& GameRun::timeLimit(std::chrono::seconds limit) {
    timeLimit_ = limit;
    return *this;
}

GameRun& GameRun::flag(const std::string& name) {
    options_.push_back(name);
    return *this;
}

GameRun& GameRun::option(const std::string& name, const std::string& value) {
    // Name and value go in as two separate arguments; no shell is involved, so a value with spaces
    // needs no quoting.
    options_.insert(options_.end(), {name, value});
    return *this;
}

GameRun& GameRun::inputFile(const std::string& path) {
    inputFile_ = path;
    return *this;
}

std::vector<std::string> GameRun::arguments() const {
    std::vector<std::string> arguments = {VANTREL_BINARY,
                                          "--assets",
                                          VANTREL_ASSET_DIR,
                                          "--data-dir",
                                          dataDir_,
                                          noRender_ ? "--no-render" : "--headless",
                                          "--frames",
                                          std::to_string(frames_),
                                          "--trace",
                                          "--dump-tree",
                                          workDir_ + "tree.json"};
    // A script file given by path wins over collected lines; with neither, the game gets no
    // --input at all.
    if (!inputFile_.empty()) {
        arguments.insert(arguments.end(), {"--input", inputFile_});
    } else if (!input_.empty()) {
        arguments.insert(arguments.end(), {"--input", workDir_ + "input.txt"});
    }
    arguments.insert(arguments.end(), options_.begin(), options_.end());
    if (!screenshot_.empty()) {
        arguments.insert(arguments.end(), {"--screenshot", screenshot_});
    }
    return arguments;
}

// Leaves the settings untouched, so a test can run the same object, add further input and run it
// again from the start with the longer script.
GameRunResult GameRun::run() const {
    std::ofstream script(workDir_ + "input.txt", std::ios::trunc);
    for (const std::string& line : input_) {
        script << line << '\n';
    }
    // Closing flushes the script to disk before the game opens it.
    script.close();
    // Without this, a game that ended before dumping would be credited with the tree of an earlier
    // run in the same folder.
    std::remove((workDir_ + "tree.json").c_str());

    const ProgramRunResult program = RunProgram(arguments(), workDir_, environment_, "", timeLimit_);
    GameRunResult result;
    result.exitCode = program.exitCode;
    result.trace = TraceLog::parse(program.out);
    result.log = program.err;
    std::string error;
    result.tree.load(workDir_ + "tree.json", error);
    return result;
}

std::vector<std::string> Faults(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // The error mark counts only at the start of a line, while the assertion mark counts
        // anywhere in it.
        if (line.starts_with("[error]") || line.find("[assert]") != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

} // namespace e2e

// SIGTERM and SIGINT end the game between two frames in every mode, as closing the window does: the exit
// status is 0 after SIGTERM and 130 after SIGINT, the settings are as they were and no half-written file
// is left. The signal is sent once the game has printed its first trace lines, so the test waits on what
// the game says, never on the clock.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Ending {
    int exitCode = -1;
    // Standard output up to the end.
    std::string out;
};

// Starts the game with `arguments`, waits until its standard output holds `signalAfter`, sends it `signal`
// and reads on to its end. A game still running long after the signal is killed and counts as -1.
Ending RunAndSignal(const std::vector<std::string>& arguments, const std::string& signalAfter, int signal,
                    const std::string& logPath, const std::vector<std::string>& environment) {
    std::vector<std::string> strings = {VANTREL_BINARY};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : strings) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        variables.emplace_back(*entry);
    }
    // A setting given replaces this process's of the same name.
    for (const std::string& change : environment) {
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(variables, [&name](const std::string& entry) { return entry.starts_with(name); });
        variables.push_back(change);
    }
    std::vector<char*> envp;
    for (std::string& text : variables) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    close(pipeEnds[1]);
    Ending ending;
    if (spawned != 0) {
        close(pipeEnds[0]);
        return ending;
    }
    bool sent = false;
    const auto deadline = std::chrono::steady_clock::now() + e2e::kRunTimeLimit;
    for (;;) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (poll(&readable, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            ending.out.append(buffer, static_cast<std::size_t>(got));
        }
        if (!sent && ending.out.find(signalAfter) != std::string::npos) {
            kill(child, signal);
            sent = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.exitCode = sent && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ending;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SignalTest, SigtermAndSigintEndEveryModeCleanlyWithTheSettingsIntact) {
    struct Case {
        const char* mode;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int signal;
        int status;
    };
    // Levels without end: a game that let the signal pass would play until it is killed.
    const std::vector<std::string> endless = {"--autoplay", "--autoplay-levels", "100000"};
    std::vector<std::string> autoplay = {"--no-render"};
    autoplay.insert(autoplay.end(), endless.begin(), endless.end());
    std::vector<std::string> headlessAutoplay = {"--headless"};
    headlessAutoplay.insert(headlessAutoplay.end(), endless.begin(), endless.end());
    const std::vector<Case> cases = {
        {"--no-render --autoplay", autoplay, {}, SIGTERM, 0},
        {"--no-render --autoplay", autoplay, {}, SIGINT, 130},
        {"--headless --autoplay", headlessAutoplay, {}, SIGTERM, 0},
        {"--headless", {"--headless"}, {}, SIGINT, 130},
        // A window on SDL's screenless driver, which the game takes when it is asked for by name. Leaks
        // are not this test's business: the windowed game's leak check (WindowedRunTest) loads Mesa's
        // driver in a way of its own, without which the sanitizer build reports the driver's.
        {"window",
         endless,
         {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0"},
         SIGTERM,
         0},
    };
    for (const Case& c : cases) {
        testing_support::TempDir data;
        const std::string settings = data.write("settings.json", "{\"IS_SOUND_ON\": false}\n");
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--trace", "--data-dir", data.path()});
        testing_support::TempDir work;
        const Ending ending =
            RunAndSignal(arguments, "screen logo", c.signal, work.path() + "log.txt", c.environment);
        const std::string text = ReadFile(work.path() + "log.txt");
        EXPECT_EQ(ending.exitCode, c.status) << c.mode << "\n" << text;
        EXPECT_NE(text.find(std::string("ending: SIG") + sigabbrev_np(c.signal)), std::string::npos)
            << c.mode << "\n"
            << text;
        EXPECT_TRUE(e2e::Faults(text).empty()) << c.mode << "\n" << text;
        // The settings still say what they said, and nothing half written lies beside them.
        EXPECT_TRUE(std::regex_search(ReadFile(settings), std::regex("\"IS_SOUND_ON\"\\s*:\\s*false")))
            << c.mode;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "settings.json" || name == "pictures") << c.mode << ": " << name;
        }
    }
}

} // namespace

/*
 * Starts a private Xvfb process in the constructor, waits until its socket appears, then points
 * DISPLAY at it. The destructor goes the other way: it restores the variable, then ends and reaps
 * the server. Two members tie the halves together: server_ holds a pid only while there is a child
 * to reap, and ready_ is set only once DISPLAY has been changed.
 */
#include "VirtualDisplay.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

VirtualDisplay::VirtualDisplay() {
    int number = 90;
    // A number counts as taken if either its socket or its lock file exists: with X90 and
    // .X91-lock present and nothing for 92, the display is :92.
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
        ++number;
    }
    const std::string display = ":" + std::to_string(number);
    std::vector<std::string> arguments = {"Xvfb",         display,     "-screen", "0",
                                          "1024x1280x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", 1, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        server_ = -1;
        fault_ = "Xvfb cannot be started (Debian package xvfb)";
        return;
    }
    // The server is ready once its socket is there.
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(socket)) {
        int status = 0;
        // Reaps a server that ended early; clearing server_ keeps the destructor from signalling a
        // pid that is no longer its child.
        if (waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            fault_ = "Xvfb " + display + " ended before it opened its socket";
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // server_ keeps its pid here, so the destructor still ends the slow server.
            fault_ = "Xvfb " + display + " did not open its socket";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (const char* previous = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = previous;
    }
    setenv("DISPLAY", display.c_str(), 1);
    ready_ = true;
}

VirtualDisplay::~VirtualDisplay() {
    if (ready_) {
        if (hadDisplay_) {
            setenv("DISPLAY", previousDisplay_.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
}

} // namespace bench

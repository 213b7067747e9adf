// LaunchOptions: the switches of the desktop game, read from the command line.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct LaunchOptions {
    std::string assets = "assets";
    // Empty: the XDG data directory.
    std::string dataDir;
    // No window: GL draws into an offscreen framebuffer.
    bool headless = false;
    // No GL at all.
    bool noRender = false;
    // Frames of 1/60 s to run before exiting; none: until the window is closed.
    std::optional<long> frames;
    std::string inputFile;
    std::string screenshotFile;
    std::string dumpTreeFile;
    bool trace = false;
    std::optional<unsigned int> seed;

    // False, with `error` saying why, for an unknown switch, a missing or malformed value, or
    // --headless together with --no-render.
    static bool parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
    static const char* usage();
};

} // namespace desktop

// LaunchOptions: the switches of the desktop game, read from the command line.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct LaunchOptions {
    // --help or -h: print the help and exit.
    bool help = false;
    // --version: print the game's name and version and exit.
    bool version = false;
    // Empty: the launcher's caller looks for the assets (see AssetRoot).
    std::string assets;
    // Empty: the XDG data directory.
    std::string dataDir;
    // No window: GL draws into an offscreen framebuffer.
    bool headless = false;
    // No GL at all.
    bool noRender = false;
    // Frames of 1/60 s to run before exiting; none: until the window is closed.
    std::optional<long> frames;
    std::string inputFile;
    // Every input event received, written as an input script.
    std::string recordFile;
    std::string screenshotFile;
    std::string dumpTreeFile;
    // Each frame's main-thread CPU time and wall time, one line a frame.
    std::string frameTimesFile;
    bool trace = false;
    // The autoplayer plays every patient, or with --autoplay-patient only that one (1 to 6).
    bool autoplay = false;
    std::optional<int> autoplayPatient;
    // With --autoplay, this many levels, the patients taken in turn (from --autoplay-patient, or 1).
    std::optional<long> autoplayLevels;
    // With --autoplay, the back key is pressed once at each stage of a level first.
    bool autoplayBackKey = false;
    std::optional<unsigned int> seed;

    // A switch's value follows it as the next argument or after '=' ("--frames=10"). False, with `error`
    // saying why, for an unknown switch, a missing or malformed value, a value given to a switch that
    // takes none, no frames at all, a screenshot name that is neither .png nor .jpg/.jpeg, a screenshot
    // or --headless together with --no-render, or --autoplay-patient, --autoplay-levels or
    // --autoplay-back-key without --autoplay.
    static bool parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
    // False, with `error` saying why, when a file the switches name cannot be used: the input script must
    // be a readable regular file, and every output (--screenshot, --dump-tree, --frame-times, --record)
    // must be writable where it is named, so that a run is not played through only to fail at its end.
    bool checkFiles(std::string& error) const;
    // The short usage lines printed under an error.
    static const char* usage();
    // "vantrel 1.2.3": what --version prints, without the line's end.
    static const char* versionLine();
    // What --help prints: what the game is, every switch, the controls, where settings and pictures go.
    static const char* helpText();
};

} // namespace desktop

// The windowed game (not --headless) under a virtual X server: it opens its window, draws through the
// window's GL context, goes from the logo to the home page, and ends cleanly; on a 1366 x 768 screen its
// first window fits, and a later run opens where the last one was, or anew when that place is on no
// screen. In the sanitizer build the
// run is leak-checked: a leak fails the test unless it lies in a third-party library that
// windowed-leaks.supp names. Skipped, saying why, when xvfb-run is not installed.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ASAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ASAN_BUILD 1
#endif
#endif

namespace {

// The full path of `program` in PATH, or "".
std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::string();
}

#ifdef VANTREL_ASAN_BUILD
// The file of the loaded library whose name contains `name` (this process's own), or "".
std::string LoadedLibrary(const std::string& name) {
    struct Search {
        std::string name;
        std::string found;
    } search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const std::string file = info->dlpi_name ? info->dlpi_name : "";
            if (file.find(s->name) != std::string::npos) {
                s->found = file;
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

// What the game's environment adds in the sanitizer build: the suppressions, and Mesa's software GL
// driver loaded from the start. The driver is otherwise loaded by EGL and unloaded again when the window's
// display ends, before the leak check, so that what it keeps for itself shows as leaks of a nameless
// module; loaded from the start it stays, and what it holds is reachable.
std::vector<std::string> SanitizerEnvironment() {
    std::vector<std::string> environment = {"LSAN_OPTIONS=suppressions=" VANTREL_E2E_DIR
                                            "/windowed-leaks.supp:print_suppressions=0"};
    std::string preload = LoadedLibrary("libasan.so");
    if (!preload.empty()) {
        const std::filesystem::path driver =
            std::filesystem::path(preload).parent_path() / "dri" / "swrast_dri.so";
        if (std::filesystem::exists(driver)) {
            preload += ":" + driver.string();
        }
        environment.push_back("LD_PRELOAD=" + preload);
    }
    return environment;
}

#endif

TEST(WindowedRunTest, TheWindowedGameReachesTheHomePageAndEndsCleanly) {
    const std::string xvfb = FindInPath("xvfb-run");
    if (xvfb.empty()) {
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the windowed game is not run";
    }
    testing_support::TempDir work;
    // The game's own settings go through env, so that the X server xvfb-run starts does not get them.
    std::vector<std::string> arguments = {xvfb, "--auto-servernum", "--server-args=-screen 0 800x1200x24",
                                          "/usr/bin/env"};
#ifdef VANTREL_ASAN_BUILD
    for (const std::string& assignment : SanitizerEnvironment()) {
        arguments.push_back(assignment);
    }
#endif
    for (const char* argument :
         {VANTREL_BINARY, "--assets", VANTREL_ASSET_DIR, "--frames", "120", "--trace"}) {
        arguments.emplace_back(argument);
    }
    arguments.push_back("--data-dir");
    arguments.push_back(work.path() + "data");
    const e2e::ProgramRunResult run = e2e::RunProgram(arguments, work.path());

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("screen home"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("[assert]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
}

// The integer the settings file keeps under `key`, or nullopt.
std::optional<int> KeptInteger(const std::string& settings, const std::string& key) {
    std::ifstream in(settings);
    std::stringstream text;
    text << in.rdbuf();
    const std::string contents = text.str();
    std::smatch found;
    if (!std::regex_search(contents, found, std::regex("\"" + key + "\"\\s*:\\s*(-?[0-9]+)"))) {
        return std::nullopt;
    }
    return std::stoi(found[1]);
}

TEST(WindowedRunTest, TheFirstWindowFitsALaptopScreenAndLaterOnesOpenWhereTheLastClosed) {
    const std::string xvfb = FindInPath("xvfb-run");
    if (xvfb.empty()) {
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the windowed game is not run";
    }
    testing_support::TempDir work;
    const std::string settings = work.path() + "data/settings.json";
    const auto play = [&] {
        std::vector<std::string> arguments = {xvfb, "--auto-servernum", "--server-args=-screen 0 1366x768x24",
                                              "/usr/bin/env"};
#ifdef VANTREL_ASAN_BUILD
        for (const std::string& assignment : SanitizerEnvironment()) {
            arguments.push_back(assignment);
        }
#endif
        for (const std::string& argument :
             {std::string(VANTREL_BINARY), std::string("--assets"), std::string(VANTREL_ASSET_DIR),
              std::string("--frames"), std::string("5"), std::string("--data-dir"), work.path() + "data"}) {
            arguments.push_back(argument);
        }
        const e2e::ProgramRunResult run = e2e::RunProgram(arguments, work.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    };
    // 1. First start: the whole window, title bar included, on the 768 points, at the game's shape.
    play();
    const std::optional<int> height = KeptInteger(settings, "desktop.window.height");
    const std::optional<int> width = KeptInteger(settings, "desktop.window.width");
    const std::optional<int> y = KeptInteger(settings, "desktop.window.y");
    ASSERT_TRUE(height && width && y) << "no window place kept in " << settings;
    EXPECT_LT(*height, 768 - 40);
    EXPECT_GE(*y, 40);
    EXPECT_LE(*y + *height, 768);
    EXPECT_NEAR(static_cast<double>(*width) / *height, 480.0 / 800.0, 0.01);

    // 2. A place kept by an earlier run, on this screen: opened there, and kept again.
    std::filesystem::remove(settings);
    {
        std::ofstream(settings) << "{\"desktop.window.x\": 200, \"desktop.window.y\": 90, "
                                   "\"desktop.window.width\": 300, \"desktop.window.height\": 500}\n";
    }
    play();
    EXPECT_EQ(KeptInteger(settings, "desktop.window.x"), 200);
    EXPECT_EQ(KeptInteger(settings, "desktop.window.y"), 90);
    EXPECT_EQ(KeptInteger(settings, "desktop.window.width"), 300);
    EXPECT_EQ(KeptInteger(settings, "desktop.window.height"), 500);

    // 3. A place on a screen that is gone (right of this one): placed anew, on this screen.
    {
        std::ofstream(settings) << "{\"desktop.window.x\": 2000, \"desktop.window.y\": 90, "
                                   "\"desktop.window.width\": 300, \"desktop.window.height\": 500}\n";
    }
    const e2e::ProgramRunResult moved = play();
    EXPECT_NE(moved.err.find("is gone; placed anew"), std::string::npos) << moved.err;
    const std::optional<int> x = KeptInteger(settings, "desktop.window.x");
    ASSERT_TRUE(x);
    EXPECT_LT(*x, 1366 - 300);
    EXPECT_EQ(KeptInteger(settings, "desktop.window.height"), height);
}

} // namespace

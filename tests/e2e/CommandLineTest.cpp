// The game binary as a person starts it: --help tells every switch and the controls; mistaken switches,
// a wrong asset folder and a data folder that takes no files are each refused or reported in one clear
// line before the game runs; the game finds its assets from any working directory; screenshots are PNG
// or JPEG by their name; without a sound device the sounds are traced as with one.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

class CommandLineTest : public ::testing::Test {
protected:
    e2e::ProgramRunResult Game(std::vector<std::string> arguments, const std::string& directory = "") const {
        arguments.insert(arguments.begin(), VANTREL_BINARY);
        return e2e::RunProgram(arguments, work_.path(), {}, directory);
    }
    testing_support::TempDir work_;
};

TEST_F(CommandLineTest, HelpNamesEverySwitchOfTheUsageTheControlsAndWhereThingsGo) {
    // The usage printed under a mistake lists the switches; the help must explain each of them.
    const e2e::ProgramRunResult mistake = Game({"--no-such-switch"});
    ASSERT_EQ(mistake.exitCode, 2);
    std::set<std::string> switches;
    const std::regex name("--[a-z-]+");
    for (auto it = std::sregex_iterator(mistake.err.begin(), mistake.err.end(), name);
         it != std::sregex_iterator(); ++it) {
        if (it->str() != "--no-such-switch") {
            switches.insert(it->str());
        }
    }
    ASSERT_GE(switches.size(), 10u) << mistake.err;

    for (const char* ask : {"--help", "-h"}) {
        const e2e::ProgramRunResult help = Game({ask});
        EXPECT_EQ(help.exitCode, 0) << ask;
        EXPECT_EQ(help.err, "") << ask;
        for (const std::string& option : switches) {
            // "  --frames N  run N frames...": the switch opens a line of its own, with words after it.
            EXPECT_TRUE(std::regex_search(help.out, std::regex("\n  (-h, )?" + option + "( [A-Z]+)? +[a-z]")))
                << option << " is not explained\n"
                << help.out;
        }
        for (const char* fact : {"mouse", "Escape", "Backspace", "\n  S ", "F11", "fullscreen", "settings",
                                 "pictures", "settings.json", "Playable today"}) {
            EXPECT_NE(help.out.find(fact), std::string::npos) << fact << "\n" << help.out;
        }
    }
}

TEST_F(CommandLineTest, MistakesInTheSwitchesAreRefusedInOneLineBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> arguments;
        // What the first line must name.
        std::string names;
    };
    const std::string folder = work_.path() + "scripts";
    work_.write("scripts/keep", "");
    work_.write("blocker", "");
    const std::vector<Case> cases = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames=0"}, "--frames"},
        {{"--trace=yes"}, "--trace takes no value"},
        {{"--seed="}, "--seed needs a value"},
        // Outputs are refused before the run that would have ended in them.
        {{"--dump-tree", work_.path() + "no-such-folder/tree.json"}, "no folder"},
        {{"--frame-times", folder}, "is a folder"},
        {{"--record", work_.path() + "blocker/input.txt"}, "is not a folder"},
        {{"--headless", "--screenshot", work_.path() + "no-such-folder/shot.png"}, "no folder"},
        {{"--input", folder}, "not a regular file"},
        {{"--input", work_.path() + "missing.txt"}, "no such file"},
        {{"--headless", "--screenshot", work_.path() + "shot.gif"}, ".png, .jpg or .jpeg"},
        {{"--headless", "--screenshot", work_.path() + "shot"}, ".png, .jpg or .jpeg"},
        {{"--screenshot", work_.path() + "shot.png"}, "does not go with --no-render"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (c.arguments[0] != "--headless") {
            arguments.insert(arguments.begin(), "--no-render");
        }
        const e2e::ProgramRunResult run = Game(arguments);
        EXPECT_EQ(run.exitCode, 2) << c.names;
        const std::string first = run.err.substr(0, run.err.find('\n'));
        EXPECT_EQ(first.rfind("vantrel: ", 0), 0u) << run.err;
        EXPECT_NE(first.find(c.names), std::string::npos) << run.err;
        // Nothing of the game ran: no log line of its own ("[info] ...").
        EXPECT_EQ(run.err.find("\n["), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.names;
    }
}

TEST_F(CommandLineTest, VersionAndValuesAfterAnEqualsSign) {
    const e2e::ProgramRunResult version = Game({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    ASSERT_TRUE(std::regex_match(version.out, std::regex("vantrel [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    const std::string number = version.out.substr(8, version.out.size() - 9);
    EXPECT_EQ(Game({"--help"}).out.rfind("vantrel " + number + ": ", 0), 0u);

    const std::string record = work_.path() + "record.txt";
    const e2e::ProgramRunResult run =
        Game({"--no-render", "--frames=10", "--trace", "--seed=7", "--record=" + record});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("screen logo"), std::string::npos) << run.out;
    std::ifstream recorded(record);
    std::string first;
    std::getline(recorded, first);
    EXPECT_NE(first.find("--seed 7"), std::string::npos) << first;
}

TEST_F(CommandLineTest, AFolderWithoutTheGameIsOneLineAndStatusOneWithoutAWindow) {
    const std::string empty = work_.path() + "empty";
    work_.write("empty/data/other.json", "{}");
    // No --headless: the game would open a window if it got that far.
    const e2e::ProgramRunResult run = Game({"--assets", empty, "--frames", "5"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("\"" + empty + "\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("data/config.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--assets DIR"), std::string::npos) << run.err;
}

TEST_F(CommandLineTest, TheGameFindsItsAssetsFromAnyWorkingDirectory) {
    testing_support::TempDir elsewhere;
    const e2e::ProgramRunResult run = Game(
        {"--no-render", "--frames", "10", "--trace", "--data-dir", work_.path() + "data"}, elsewhere.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("screen logo"), std::string::npos) << run.out;
    EXPECT_TRUE(e2e::Faults(run.err).empty()) << run.err;
}

TEST_F(CommandLineTest, ADataFolderThatTakesNoFilesIsReportedOnceWithTheReason) {
    // A file where the folder should be stops even a privileged user from writing there.
    const std::string blocker = work_.write("blocker", "");
    const e2e::GameRunResult run = e2e::GameRun(blocker + "/data/", work_.path()).noRender().frames(30).run();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> reports = LinesWith(run.log, "settings will not be kept");
    ASSERT_EQ(reports.size(), 1u) << run.log;
    EXPECT_NE(reports[0].find(blocker + "/data/"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Not a directory"), std::string::npos) << reports[0];
    // The game goes on all the same.
    EXPECT_TRUE(run.trace.contains("screen logo")) << run.trace.text();
}

TEST_F(CommandLineTest, TheScreenshotIsPngOrJpegByItsName) {
    struct Case {
        const char* name;
        std::string magic;
    };
    for (const Case& c :
         {Case{"shot.png", "\x89PNG"}, Case{"shot.jpg", "\xFF\xD8\xFF"}, Case{"shot.JPEG", "\xFF\xD8\xFF"}}) {
        const std::string path = work_.path() + c.name;
        const e2e::GameRunResult run =
            e2e::GameRun(work_.path(), work_.path()).frames(3).screenshot(path).run();
        ASSERT_EQ(run.exitCode, 0) << run.log;
        std::ifstream in(path, std::ios::binary);
        std::string start(c.magic.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, c.magic) << c.name;
    }
}

TEST_F(CommandLineTest, WithoutASoundDeviceTheSoundsAreTracedAsWithOne) {
    testing_support::TempDir data;
    const e2e::GameRunResult home = e2e::GameRun(data.path(), work_.path()).noRender().run();
    ASSERT_EQ(home.exitCode, 0) << home.log;
    const e2e::SceneNode* start = home.tree.find("Button_start");
    ASSERT_NE(start, nullptr);
    const std::string tap = "1.20 tap " + std::to_string(start->worldX) + " " + std::to_string(start->worldY);
    // The home page's music, then the start button's sound.
    auto heard = [&](const std::string& driver, std::string& log) {
        const e2e::GameRunResult run = e2e::GameRun(data.path(), work_.path())
                                           .noRender()
                                           .frames(120)
                                           .input(tap)
                                           .environment("SDL_AUDIODRIVER=" + driver)
                                           .run();
        EXPECT_EQ(run.exitCode, 0) << run.log;
        log = run.log;
        std::vector<std::string> sounds;
        for (const e2e::TraceLine& line : run.trace.lines()) {
            if (line.what.starts_with("music ") || line.what.starts_with("sound ")) {
                sounds.push_back(line.what);
            }
        }
        return sounds;
    };
    std::string log;
    const std::vector<std::string> with_device = heard("dummy", log);
    ASSERT_EQ(with_device, (std::vector<std::string>{"music 0", "sound 2"})) << log;
    // A driver that does not exist stands for a machine without a sound card.
    EXPECT_EQ(heard("no-such-sound-driver", log), with_device) << log;
    EXPECT_EQ(LinesWith(log, "dummy driver").size(), 1u) << log;
}

} // namespace

// The game on damaged copies of its assets: a file it cannot play without (the configuration, the tables
// it names for the screens and the play, a layout of a screen, a UI row) refused ends the run with status
// 1 and one error line naming the file and why, long before the frames run out; a file it can do without
// (the particle table) is one line and the game plays on to its last frame.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The file's text with its first `from` replaced by `to`.
void Replace(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << " has no " << from;
    WriteText(path, text.replace(at, from.size(), to));
}

class DamagedAssetsTest : public ::testing::Test {
protected:
    // A fresh copy of the shipped assets, to damage.
    std::string CopyOfAssets(const std::string& name) const {
        const std::string root = work_.path() + name + "/";
        fs::copy(VANTREL_ASSET_DIR, root, fs::copy_options::recursive);
        return root;
    }
    e2e::ProgramRunResult Run(const std::string& assets, long frames) const {
        return e2e::RunProgram({VANTREL_BINARY, "--assets", assets, "--data-dir", work_.path() + "data/",
                                "--no-render", "--frames", std::to_string(frames)},
                               work_.path());
    }
    testing_support::TempDir work_;
};

TEST_F(DamagedAssetsTest, ARefusedCoreFileEndsTheRunWithOneLineAndStatusOne) {
    // Over the 16 MiB a text file may have.
    const std::string oversized = "[" + std::string(std::size_t{17} << 20, ' ') + "]";
    struct Case {
        const char* what;
        const char* named; // what the one line names
        std::function<void(const std::string& root)> damage;
    };
    const Case cases[] = {
        {"configuration without the tool table", "\"StaticItem\" names no table file",
         [](const std::string& root) { Replace(root + "data/config.json", "\"StaticItem\"", "\"Items\""); }},
        {"configuration not JSON", "data/config.json",
         [](const std::string& root) { WriteText(root + "data/config.json", "[{\"Ani\": "); }},
        {"UI table too large", "data/ui.json",
         [&](const std::string& root) { WriteText(root + "data/ui.json", oversized); }},
        {"tool table too large", "data/item.json",
         [&](const std::string& root) { WriteText(root + "data/item.json", oversized); }},
        {"no patient rows", "data/role.json",
         [](const std::string& root) { WriteText(root + "data/role.json", "[]"); }},
        {"no ailment table", "data/monster.json",
         [](const std::string& root) { fs::remove(root + "data/monster.json"); }},
        {"animation table not a list", "data/ani.json",
         [](const std::string& root) { WriteText(root + "data/ani.json", "{\"AniID\": 1}"); }},
        {"home layout not JSON", "ui/home_page.json",
         [](const std::string& root) {
             WriteText(root + "ui/home_page.json", "{\"version\": 1, \"root\": ");
         }},
        {"no UI row of the home page", "layout 2",
         [](const std::string& root) { Replace(root + "data/ui.json", "\"ID\": 2,", "\"ID\": 200,"); }},
        {"no playable patient", "no patient can be offered",
         [](const std::string& root) {
             std::string roles = ReadText(root + "data/role.json");
             for (std::size_t at = 0; (at = roles.find("\"menuItem1\"", at)) != std::string::npos; ++at) {
                 roles.replace(at, 11, "\"menuItemX\"");
             }
             WriteText(root + "data/role.json", roles);
         }},
    };
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = CopyOfAssets("assets" + std::to_string(++copy));
        c.damage(root);
        // Far more frames than loading takes: a run that went on would end with status 0 after them.
        const e2e::ProgramRunResult run = Run(root, 1800);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::vector<std::string> faults = e2e::Faults(run.err);
        if (c.named == std::string("no patient can be offered")) {
            // Every patient named once as it is left out, then the one refusal.
            ASSERT_FALSE(faults.empty()) << run.err;
            EXPECT_NE(faults.back().find(c.named), std::string::npos) << run.err;
            EXPECT_NE(faults.back().find("cannot play without it"), std::string::npos) << run.err;
            fs::remove_all(root);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << run.err;
        EXPECT_NE(faults[0].find(c.named), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find("the game cannot play without it and stops"), std::string::npos)
            << faults[0];
        fs::remove_all(root);
    }
}

TEST_F(DamagedAssetsTest, AFileTheGameCanDoWithoutIsOneLineAndTheGamePlaysOn) {
    const std::string root = CopyOfAssets("assets");
    fs::remove(root + "data/particle.json");
    const e2e::ProgramRunResult run = Run(root, 240);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> faults = e2e::Faults(run.err);
    ASSERT_EQ(faults.size(), 1u) << run.err;
    EXPECT_NE(faults[0].find("data/particle.json\": file not found"), std::string::npos) << faults[0];
}

} // namespace

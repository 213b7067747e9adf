// Where the desktop game looks for its assets without --assets: beside the program, above it (a build
// tree inside the source tree), in an installed tree; a folder counts only when it holds
// data/config.json, and a wrong folder is refused in one line naming it.
#include "AssetRoot.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AssetRootTest, TheFirstFolderHoldingTheGameWinsBesideAboveOrInstalledNextToTheProgram) {
    struct Case {
        // Where the program is and which folders hold the game, relative to a fresh tree.
        const char* program;
        std::vector<const char*> games;
        const char* expected;
    };
    const Case cases[] = {
        {"bin/vantrel", {"bin/assets", "share/vantrel/assets"}, "bin/assets"},
        {"bin/vantrel", {"share/vantrel/assets", "assets"}, "share/vantrel/assets"},
        // A build tree inside the source tree.
        {"src/build/default/platform/desktop/vantrel", {"src/assets"}, "src/assets"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir tree;
        // An asset folder without the game's configuration does not count.
        tree.write("bin/assets/data/notes.txt", "no configuration here");
        for (const char* game : c.games) {
            tree.write(std::string(game) + "/data/config.json", "{}");
        }
        std::string error;
        EXPECT_EQ(desktop::AssetRoot::locate("", tree.path() + c.program, error), tree.path() + c.expected)
            << c.program << ": " << error;
    }
}

TEST(AssetRootTest, AChosenFolderIsTakenOrRefusedAsItIs) {
    testing_support::TempDir tree;
    tree.write("game/data/config.json", "{}");
    tree.write("other/data/role.json", "[]");
    std::string error;
    EXPECT_EQ(desktop::AssetRoot::locate(tree.path() + "game/", "", error), tree.path() + "game/");
    // Even where the program would find the game by itself.
    tree.write("bin/assets/data/config.json", "{}");
    EXPECT_EQ(desktop::AssetRoot::locate(tree.path() + "other", tree.path() + "bin/vantrel", error), "");
    EXPECT_NE(error.find("\"" + tree.path() + "other\""), std::string::npos) << error;
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

} // namespace

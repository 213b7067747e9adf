/*
 * Checks name lookup and atomic writing with real files in a temporary directory. The asset root
 * and search paths live in a singleton, so each test sets its own root and destroys the instance
 * at the end.
 */
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FileUtilsTest, RelativeNamesResolveThroughRootThenSearchPathsInOrder) {
    testing_support::TempDir dir;
    dir.write("root.txt", "root");
    dir.write("ui/both.txt", "from ui");
    dir.write("data/both.txt", "from data");
    dir.write("data/only.txt", "data only");
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(dir.path());
    // Both directories hold both.txt, and the one listed first wins.
    files->setSearchPaths({"ui", "data"});
    EXPECT_EQ(files->getStringFromFile("root.txt"), "root");
    EXPECT_EQ(files->getStringFromFile("both.txt"), "from ui");
    EXPECT_EQ(files->getStringFromFile("only.txt"), "data only");
    // Data is already in the list; passing true moves it ahead of ui, so the same name now finds
    // the other file.
    files->addSearchPath("data", true);
    EXPECT_EQ(files->getStringFromFile("both.txt"), "from data");
    EXPECT_EQ(files->fullPathForFilename("ui/both.txt"), dir.path() + "ui/both.txt");

    testing_support::LogCapture log;
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_TRUE(files->getDataFromFile("missing.txt").empty());
    EXPECT_TRUE(log.contains("missing.txt"));
    // A file written after a miss is found.
    dir.write("missing.txt", "now here");
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "now here");
    FileUtils::destroyInstance();
}

TEST(FileUtilsTest, AtomicWriteReplacesTheWholeFile) {
    testing_support::TempDir dir;
    std::string path = dir.path() + "settings.json";
    // The first text is the longer one, so bytes left over from it would show in the final read.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first version, longer"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    FileUtils::getInstance()->setAssetRoot(dir.path());
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path), "second");
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path + ".tmp"));
    FileUtils::destroyInstance();
}

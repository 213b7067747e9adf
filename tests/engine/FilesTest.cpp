/*
 * Checks how file names are looked up, how files are replaced and how size limits are enforced,
 * using real files in a temporary directory. The tests share one Files instance, so each sets the
 * asset root it needs and destroys the instance at its end, keeping root and search paths from
 * reaching the next test.
 */
#include "system/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FilesTest, RelativeNamesResolveThroughRootThenSearchPathsInOrder) {
    testing_support::TempDir dir;
    dir.write("root.txt", "root");
    dir.write("ui/both.txt", "from ui");
    dir.write("data/both.txt", "from data");
    dir.write("data/only.txt", "data only");
    Files* files = Files::getInstance();
    files->setAssetRoot(dir.path());
    files->setSearchPaths({"ui", "data"});
    EXPECT_EQ(files->readText("root.txt"), "root");
    EXPECT_EQ(files->readText("both.txt"), "from ui");
    EXPECT_EQ(files->readText("only.txt"), "data only");
    // Passing true puts "data" ahead of "ui", so the same name now gives the other file, although
    // it was already looked up once.
    files->addSearchPath("data", true);
    EXPECT_EQ(files->readText("both.txt"), "from data");
    EXPECT_EQ(files->resolvePath("ui/both.txt"), dir.path() + "ui/both.txt");

    testing_support::LogCapture log;
    EXPECT_FALSE(files->exists("missing.txt"));
    EXPECT_TRUE(files->readBytes("missing.txt").empty());
    EXPECT_TRUE(log.contains("missing.txt"));
    // A file written after a miss is found.
    dir.write("missing.txt", "now here");
    EXPECT_EQ(files->readText("missing.txt"), "now here");
    Files::destroyInstance();
}

TEST(FilesTest, AtomicWriteReplacesTheWholeFile) {
    testing_support::TempDir dir;
    std::string path = dir.path() + "settings.json";
    ASSERT_TRUE(Files::writeFileAtomically(path, "first version, longer"));
    // The second text is shorter than the first, so any bytes left over from the old content would
    // show up in the read below.
    ASSERT_TRUE(Files::writeFileAtomically(path, "second"));
    Files::getInstance()->setAssetRoot(dir.path());
    EXPECT_EQ(Files::getInstance()->readText(path), "second");
    EXPECT_FALSE(Files::getInstance()->exists(path + ".tmp"));
    Files::destroyInstance();
}

TEST(FilesTest, AFileLargerThanItsKindAllowsIsRefusedWithOneLine) {
    testing_support::TempDir dir;
    dir.write("table.json", std::string(11, 'x'));
    Files* files = Files::getInstance();
    files->setAssetRoot(dir.path());
    testing_support::LogCapture log;
    EXPECT_EQ(files->readText("table.json", 11), std::string(11, 'x'));
    EXPECT_TRUE(log.lines().empty());
    // The limit is inclusive: 11 bytes pass a limit of 11 and fail one of 10. Each refused read
    // logs one error, so the two here make the count of 2.
    EXPECT_EQ(files->readText("table.json", 10), "");
    EXPECT_TRUE(files->readBytes("table.json", 10).empty());
    EXPECT_EQ(log.count("table.json\" is 11 bytes, more than the 10 bytes a file of its kind may have"), 2);
    EXPECT_EQ(log.errorCount(), 2);
    Files::destroyInstance();
}

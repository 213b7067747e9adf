/*
 * Saves small bitmaps through PictureSaver and checks both the files on disk and the moment the
 * callbacks run. Writing and telling are separate stages: a wait call returns once the files are
 * written, while the outcomes are held until step() runs a tick on the main thread. The tests
 * therefore look for files after waiting and expect callbacks only after stepping.
 */
#include "core/PictureSaver.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "render/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class PictureSaverTest : public testing_support::EngineFixture {
protected:
    static Bitmap* Picture() {
        std::vector<std::uint8_t> pixels(16 * 8 * 4, 0x80);
        Bitmap* picture = Bitmap::create();
        picture->initWithRawData(pixels.data(), 16, 8, true);
        return picture;
    }
    testing_support::TempDir folder;
};

std::string Start(const std::string& path, std::size_t length) {
    std::ifstream in(path, std::ios::binary);
    std::string start(length, '\0');
    // A missing or short file leaves NUL bytes in the rest of the string, so a comparison with a
    // signature fails instead of throwing.
    in.read(start.data(), static_cast<std::streamsize>(length));
    return start;
}

} // namespace

TEST_F(PictureSaverTest, EachOutcomeReachesTheMainThreadAtTheTickAfterItsWrite) {
    struct Outcome {
        std::string path;
        bool written;
        std::string failure;
        std::thread::id thread;
    };
    // Declared before the saver because the callbacks hold a reference to it.
    std::vector<Outcome> outcomes;
    const std::string png = folder.path() + "a.png";
    const std::string jpeg = folder.path() + "b.jpg";
    const std::string nowhere = folder.path() + "missing/c.png";
    PictureSaver saver;
    testing_support::LogCapture log;
    // The failing path sits in the middle, which shows that a failed save neither stops the next
    // one nor changes the order of the outcomes.
    for (const std::string& path : {png, nowhere, jpeg}) {
        saver.save(Picture(), path, [&outcomes, path](bool written, const std::string& failure) {
            outcomes.push_back({path, written, failure, std::this_thread::get_id()});
        });
    }
    // The pictures were autoreleased; the saver keeps them until their saves are done.
    step();
    EXPECT_TRUE(saver.isBusy());
    saver.waitUntilWritten();
    EXPECT_TRUE(outcomes.empty()) << "outcomes wait for a tick on the main thread";
    EXPECT_EQ(Start(png, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(Start(jpeg, 3), std::string("\xFF\xD8\xFF", 3));
    step();
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].path, png);
    EXPECT_TRUE(outcomes[0].written);
    EXPECT_EQ(outcomes[1].path, nowhere);
    EXPECT_FALSE(outcomes[1].written);
    // The reason goes to the caller, who reports it: the saver's thread logs nothing.
    EXPECT_NE(outcomes[1].failure.find("No such file or directory"), std::string::npos)
        << outcomes[1].failure;
    EXPECT_TRUE(outcomes[0].failure.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(outcomes[2].written);
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(saver.isBusy());
}

TEST_F(PictureSaverTest, ASaverEndedRightAfterASaveStillWritesThePictureButTellsNoOne) {
    const std::string path = folder.path() + "late.png";
    bool told = false;
    {
        // The inner block ends the saver while its outcome is still undelivered. The file is
        // checked straight afterwards, so the destructor has to finish the write before it
        // returns.
        PictureSaver saver;
        saver.save(Picture(), path, [&told](bool, const std::string&) { told = true; });
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // Ticks are run so that an outcome still queued would have its chance to arrive.
    step(2);
    EXPECT_FALSE(told);
}

TEST_F(PictureSaverTest, WaitingForEverySaverLeavesEachOutcomeForTheNextTick) {
    // Adds up the written flags: a failed save adds 0, so 2 means that both succeeded.
    int done = 0;
    PictureSaver first;
    PictureSaver second;
    first.save(Picture(), folder.path() + "a.png",
               [&done](bool written, const std::string&) { done += written; });
    second.save(Picture(), folder.path() + "b.png",
                [&done](bool written, const std::string&) { done += written; });
    // Called on the class, so one call covers both savers.
    PictureSaver::waitUntilEveryWritten();
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "a.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "b.png"));
    step();
    EXPECT_EQ(done, 2);
}

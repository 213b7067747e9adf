// Every patient's level can be finished: the autoplayer plays each patient from the home page to the
// photo through the real input path, headless, and the trace shows every page cleared, the level
// complete, the photo handed to the album and the run back home; the photo is a valid PNG with the
// stroke the autoplayer drew on the tongue and the watermark in its lower right corner.
#include "GameRun.h"
#include "PhotoFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

class AutoplayTest : public ::testing::TestWithParam<int> {};

// The share of points along the first part of the autoplayer's brush stroke, from (180, 470) towards
// (300, 530) in design points, short of where the eraser crosses it, whose colour differs clearly from the
// tongue 30 points above: the stroke is in the photo. (The tongue there is an even pink.)
double StrokeShare(const engine::Bitmap& photo) {
    int differing = 0;
    constexpr int kPoints = 20;
    for (int i = 0; i < kPoints; ++i) {
        const float t = 0.7f * static_cast<float>(i) / (kPoints - 1);
        const int x = static_cast<int>(180 + t * 120);
        const int y = static_cast<int>(470 + t * 60);
        // Rows from the top.
        const auto on = photo.getPixel(x, photo.getHeight() - 1 - y);
        const auto above = photo.getPixel(x, photo.getHeight() - 1 - (y + 30));
        differing += std::abs(on.r - above.r) + std::abs(on.g - above.g) + std::abs(on.b - above.b) > 50;
    }
    return static_cast<double>(differing) / kPoints;
}

TEST_P(AutoplayTest, ThePatientIsTreatedFromTheHomePageToThePhoto) {
    const int patient = GetParam();
    testing_support::TempDir data;
    testing_support::TempDir work;
    // Far more frames than a level takes; the autoplayer ends the run when it is back home.
    const e2e::GameRunResult run = e2e::GameRun(data.path(), work.path())
                                       .frames(40000)
                                       .flag("--autoplay")
                                       .option("--autoplay-patient", std::to_string(patient))
                                       .option("--seed", std::to_string(patient))
                                       .timeLimit(std::chrono::seconds(800))
                                       .run();
    ASSERT_EQ(run.exitCode, 0) << run.log << run.trace.text();
    EXPECT_TRUE(e2e::Faults(run.log).empty()) << run.log;
    ASSERT_TRUE(run.trace.contains("autoplay patient " + std::to_string(patient)));
    for (int page = 1; page <= 4; ++page) {
        EXPECT_EQ(run.trace.count("page " + std::to_string(page) + " cleared"), 1) << page;
    }
    EXPECT_EQ(run.trace.count("level complete"), 1);
    EXPECT_TRUE(run.trace.contains("autoplay done"));
    // Every ailment of the patient's table cured once, the endoscope's throat (31) among them.
    for (int ailment = 0; ailment < 32; ++ailment) {
        EXPECT_EQ(run.trace.count("cured " + std::to_string(ailment)), 1) << ailment;
    }

    const std::vector<e2e::TraceLine> photos = run.trace.starting("photo /");
    ASSERT_EQ(photos.size(), 1u) << run.trace.text();
    const std::string path = photos[0].what.substr(6);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(data.path() + "pictures"));
    const engine::RefPtr<engine::Bitmap> photo = e2e::DecodePicture(path);
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->getWidth(), 640);
    ASSERT_EQ(photo->getHeight(), 1066);
    EXPECT_GE(StrokeShare(*photo), 0.7);
    const e2e::WatermarkMatch watermark = e2e::MatchWatermark(*photo);
    EXPECT_GE(watermark.matching, watermark.opaque * 99 / 100);
}

INSTANTIATE_TEST_SUITE_P(EveryPatient, AutoplayTest, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST(AutoplayBackKeyTest, TheBackKeyAtEveryStageOfALevelAsksOrClosesOrIsIgnored) {
    testing_support::TempDir data;
    testing_support::TempDir work;
    const e2e::GameRunResult run = e2e::GameRun(data.path(), work.path())
                                       .frames(40000)
                                       .flag("--autoplay")
                                       .option("--autoplay-patient", "2")
                                       .flag("--autoplay-back-key")
                                       .option("--seed", "2")
                                       .timeLimit(std::chrono::seconds(800))
                                       .run();
    ASSERT_EQ(run.exitCode, 0) << run.log << run.trace.text();
    EXPECT_TRUE(e2e::Faults(run.log).empty()) << run.log;
    // On the game screen the back key asks whether to start over (answered no, the level goes on; on the
    // first stage the back key answers with the box's default, no, too); the level-complete overlay
    // ignores it; the photo overlay closes.
    const char* const outcomes[] = {
        "the dark mouth: asks to start over",
        "the question: answered, the level goes on",
        "outer page 1: asks to start over",
        "outer page 2: asks to start over",
        "outer page 3: asks to start over",
        "the endoscope stage: asks to start over",
        "the inner page: asks to start over",
        "the level-complete overlay: ignored",
        "the drawing menu: asks to start over",
        "the drawing: asks to start over",
        "the photo: closed",
    };
    for (const char* outcome : outcomes) {
        EXPECT_TRUE(run.trace.contains(std::string("autoplay back key on ") + outcome)) << outcome << "\n"
                                                                                        << run.trace.text();
    }
    // No back key took the player away from the level: it was finished, photographed and left.
    EXPECT_EQ(run.trace.count("level complete"), 1);
    EXPECT_EQ(run.trace.starting("photo /").size(), 1u);
    EXPECT_TRUE(run.trace.contains("autoplay done"));
}

// The autoplayer counts a level only from what happened: a relative data folder still gets its photo,
// and a photo that cannot be saved ends the run with status 1 and a line naming the pictures folder.
TEST(AutoplayOutcomeTest, ARelativeDataFolderGetsThePhotoAndAPhotoThatCannotBeSavedFailsTheRun) {
    testing_support::TempDir work;
    const auto autoplay = [&](const std::string& dataDir) {
        return e2e::RunProgram({VANTREL_BINARY, "--assets", VANTREL_ASSET_DIR, "--no-render", "--autoplay",
                                "--autoplay-patient", "2", "--seed", "2", "--data-dir", dataDir},
                               work.path(), {"SDL_AUDIODRIVER=dummy"}, work.path(),
                               std::chrono::seconds(600));
    };
    const e2e::ProgramRunResult relative = autoplay("rel");
    ASSERT_EQ(relative.exitCode, 0) << relative.err;
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work.path() + "rel/pictures")) {
        photos += entry.path().extension() == ".png";
    }
    EXPECT_EQ(photos, 1);

    // A file where the pictures folder should be: the folder cannot be made.
    std::filesystem::create_directories(work.path() + "blocked");
    std::ofstream(work.path() + "blocked/pictures") << "not a folder";
    const e2e::ProgramRunResult blocked = autoplay("blocked");
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("[error] autoplay: patient 2: "), std::string::npos) << blocked.err;
    EXPECT_NE(blocked.err.find("no photo was handed to the album (pictures folder " + work.path() +
                               "blocked/pictures)"),
              std::string::npos)
        << blocked.err;
}

// The seed varies the autoplayer's own choices (the order of the ailments, the endoscope, grab points,
// paths): ten seeds of one patient are ten different plays (their hits and cures), each of them finished.
TEST(AutoplayOutcomeTest, TenSeedsGiveTenDifferentPlays) {
    std::set<std::string> plays;
    for (int seed = 1; seed <= 10; ++seed) {
        testing_support::TempDir data;
        testing_support::TempDir work;
        const e2e::GameRunResult run = e2e::GameRun(data.path(), work.path())
                                           .frames(40000)
                                           .noRender()
                                           .flag("--autoplay")
                                           .option("--autoplay-patient", "1")
                                           .option("--seed", std::to_string(seed))
                                           .timeLimit(std::chrono::seconds(600))
                                           .run();
        ASSERT_EQ(run.exitCode, 0) << seed << run.log;
        std::string play;
        for (const e2e::TraceLine& line : run.trace.lines()) {
            if (line.what.starts_with("hit ") || line.what.starts_with("cured ")) {
                play += line.what + "\n";
            }
        }
        plays.insert(play);
    }
    EXPECT_EQ(plays.size(), 10u);
}

} // namespace

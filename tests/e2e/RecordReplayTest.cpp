// A run's input written with --record and played again with --input and the recorded seed gives the
// same run: every trace line at the same time. The first run takes its input from a script (taps,
// a drag, the back key) through the home page, patient selection and the game screen.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RecordReplayTest, ARecordedRunPlaysAgainExactly) {
    testing_support::TempDir data;
    testing_support::TempDir work;
    testing_support::TempDir replayWork;
    const std::string record = work.path() + "record.txt";
    // 15 s: the home page, the start button, a patient chosen, the game screen with a finger dragged
    // across it (the patient's eyes follow), the back key.
    constexpr long kFrames = 900;

    const e2e::GameRunResult first = e2e::GameRun(data.path(), work.path())
                                         .frames(kFrames)
                                         .noRender()
                                         .option("--seed", "7")
                                         .option("--record", record)
                                         .input("1.20 tap 320 300")
                                         .input("3.00 tap 320 503")
                                         .input("11.00 down 200 600")
                                         .input("11.25 move 260 640")
                                         .input("11.50 move 420 700")
                                         .input("11.75 up 420 700")
                                         .input("13.00 key back")
                                         .run();
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_TRUE(first.trace.contains("screen game")) << first.trace.text();

    const std::string recorded = ReadFile(record);
    EXPECT_NE(recorded.find("--seed 7"), std::string::npos) << recorded;
    // Each event on the frame it came: 1.2 s is frame 72.
    EXPECT_NE(recorded.find("1.200000 tap 320 300"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" move 420 700"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" key back"), std::string::npos) << recorded;

    // A fresh data folder, as the first run had.
    testing_support::TempDir replayData;
    const e2e::GameRunResult replay = e2e::GameRun(replayData.path(), replayWork.path())
                                          .frames(kFrames)
                                          .noRender()
                                          .option("--seed", "7")
                                          .inputFile(record)
                                          .run();
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(replay.trace.text(), first.trace.text());
    EXPECT_GT(first.trace.lines().size(), 20u);
}

// The trace without the autoplayer's own lines, which a replay of its input has not.
std::string WithoutAutoplaySteps(const e2e::TraceLog& trace) {
    std::string text;
    for (const e2e::TraceLine& line : trace.lines()) {
        if (line.what.rfind("autoplay ", 0) != 0) {
            text += std::to_string(line.time) + " " + line.what + "\n";
        }
    }
    return text;
}

TEST(RecordReplayTest, ARecordedAutoplayPlaysAgainExactly) {
    testing_support::TempDir data;
    testing_support::TempDir work;
    testing_support::TempDir replayData;
    testing_support::TempDir replayWork;
    const std::string record = work.path() + "record.txt";
    // 60 s: the patient chosen, the lamp, the first page treated and the second begun.
    constexpr long kFrames = 3600;
    const e2e::GameRunResult played = e2e::GameRun(data.path(), work.path())
                                          .frames(kFrames)
                                          .noRender()
                                          .flag("--autoplay")
                                          .option("--autoplay-patient", "1")
                                          .option("--seed", "3")
                                          .option("--record", record)
                                          .run();
    // Not finished within the frames: the autoplayer says so and the status is 1.
    ASSERT_EQ(played.exitCode, 1) << played.log;
    ASSERT_TRUE(played.trace.contains("page 1 cleared")) << played.trace.text();

    const e2e::GameRunResult replay = e2e::GameRun(replayData.path(), replayWork.path())
                                          .frames(kFrames)
                                          .noRender()
                                          .option("--seed", "3")
                                          .inputFile(record)
                                          .run();
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(WithoutAutoplaySteps(replay.trace), WithoutAutoplaySteps(played.trace));
}

} // namespace

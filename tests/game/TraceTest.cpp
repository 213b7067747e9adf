// The game's trace lines: their shape, and the moments they are written (a screen switch asked for, a
// layout's lifecycle steps, a play machine's switch at the tick that performs it, a host call).
#include "ScreenFixture.h"

#include "PSData/PSRuntimeInfo.h"
#include "PSTrace.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"

#include "core/Trace.h"
#include "host/HostCalls.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class TraceTest : public ScreenFixture {
protected:
    // The capture comes last, so output written while the fixture sets itself up stays out of the
    // lines compared.
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Trace::setEnabled(true);
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        // An ASSERT may end a test before Lines() is called. The capture must still be closed,
        // since only one can be open at a time.
        if (!captured_) {
            testing::internal::GetCapturedStdout();
        }
        engine::Trace::setEnabled(false);
        // The scheduler is shared by all tests; clearing it keeps this test's machines from
        // ticking in the next.
        FsmScheduler::SharedFsmScheduler()->Clear();
        ScreenFixture::TearDown();
    }
    // Ends the capture, so call it once per test, after the last traced action.
    std::vector<std::string> Lines() {
        captured_ = true;
        std::istringstream text(testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    bool captured_ = false;
};

TEST_F(TraceTest, ScreensAndLayoutStepsAreTracedWithTheGameClock) {
    manager()->GoToLogoScreen();
    step(3);
    manager()->GoToHomePageScreen();
    // Frames last 1/60 s: three have passed (0.050), and 20 more reach beyond the close at 0.267.
    step(20);
    const std::vector<std::string> lines = Lines();
    const std::vector<std::string> expected = {
        "[trace] t=0.000 screen logo",   "[trace] t=0.000 layout 1 enter", "[trace] t=0.033 layout 1 open",
        "[trace] t=0.050 screen home",   "[trace] t=0.050 layout 2 enter", "[trace] t=0.050 layout 8 enter",
        "[trace] t=0.083 layout 2 open", "[trace] t=0.083 layout 8 open",
    };
    // Guards the indexing below; later lines may follow the expected ones.
    ASSERT_GE(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
    }
    // The logo screen leaves when the fade ends.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[trace] t=0.250 layout 1 exit"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[trace] t=0.267 layout 1 close"), lines.end());
}

TEST_F(TraceTest, APlayMachineSwitchIsTracedAtTheTickThatPerformsIt) {
    PSRuntimeInfo* runtime = PSRuntimeInfo::SharedRuntimeInfo();
    ASSERT_TRUE(runtime->Initialize());
    step(1);
    FsmScheduler::SharedFsmScheduler()->Tick(1.0f / 60.0f);
    // Only requests the switch, at 0.017. The next tick performs it, so the trace shows 0.033.
    runtime->item_fsm()->GoState(kStateIdMachine, 2);
    step(1);
    FsmScheduler::SharedFsmScheduler()->Tick(1.0f / 60.0f);
    // No step in between, so both lines carry the same time.
    PSTrace::Host("showBannerAD");
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"[trace] t=0.033 fsm item 0->2",
                                               "[trace] t=0.033 host showBannerAD"}));
}

} // namespace

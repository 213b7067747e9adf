// The home page's share and rate buttons do nothing on the desktop but say so: a short notice comes up
// over the page, and is gone again a few seconds later.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostNoticeTest, ShareAndRateShowAShortNoticeThatGoesAgain) {
    testing_support::TempDir data;
    testing_support::TempDir work;
    const e2e::GameRunResult home = e2e::GameRun(data.path(), work.path()).noRender().run();
    ASSERT_EQ(home.exitCode, 0) << home.log;
    for (const char* button : {"Button_share", "Button_rate"}) {
        const e2e::SceneNode* node = home.tree.find(button);
        ASSERT_NE(node, nullptr) << button;
        const std::string tap =
            "1.20 tap " + std::to_string(node->worldX) + " " + std::to_string(node->worldY);
        // 1 s after the tap the notice is up, 4 s after it is gone; the page stays as it was.
        for (const auto& [frames, shown] : {std::pair<long, bool>{132, true}, {312, false}}) {
            const e2e::GameRunResult run =
                e2e::GameRun(data.path(), work.path()).noRender().frames(frames).input(tap).run();
            ASSERT_EQ(run.exitCode, 0) << run.log;
            EXPECT_TRUE(e2e::Faults(run.log).empty()) << run.log;
            const e2e::SceneNode* notice = run.tree.find("host_notice");
            EXPECT_EQ(notice != nullptr, shown) << button << " after " << frames << " frames";
            if (notice) {
                EXPECT_EQ(notice->opacity, 255) << button;
                ASSERT_EQ(notice->children.size(), 1u) << button;
                EXPECT_EQ(notice->children[0]->type, "Label") << button;
            }
            EXPECT_NE(run.tree.find("Button_start"), nullptr) << button;
        }
    }
}

} // namespace

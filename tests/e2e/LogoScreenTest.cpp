// The real game binary on the real assets: the trace names the logo screen on the second frame, and a
// few frames later the loading screen, hidden while it enters, is drawn.
#include "GameRun.h"

#include "base/RefPtr.h"
#include "render/Bitmap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogoScreenTest, TheLogoScreenIsTracedOnTheSecondFrameAndDrawnOnceOpen) {
    testing_support::TempDir dir;
    const std::string shot = dir.path() + "logo.png";
    const e2e::GameRunResult run = e2e::GameRun(dir.path(), dir.path()).frames(6).screenshot(shot).run();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Traced during the second frame, when one frame of game time has passed.
    const auto logo = run.trace.first("screen logo");
    ASSERT_TRUE(logo) << run.trace.text();
    EXPECT_DOUBLE_EQ(logo->time, 0.017);
    EXPECT_FALSE(run.trace.contains("screen home")) << run.trace.text();

    engine::RefPtr<engine::Bitmap> image = engine::Bitmap::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    ASSERT_GT(image->getWidth(), 0);
    // Not one flat colour: the loading screen is there.
    const std::uint8_t* pixels = image->getData();
    bool varied = false;
    for (std::size_t i = 4; i < image->getDataLength() && !varied; i += 4) {
        varied = pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2];
    }
    EXPECT_TRUE(varied);
}

} // namespace

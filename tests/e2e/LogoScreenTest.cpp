// The real game binary on the real assets: its first two frames show the logo picture and the trace
// names the logo screen on the second frame.
#include "base/RefPtr.h"
#include "scene/Image.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Standard output of a command, and its exit status.
struct CommandRun {
    std::string out;
    int status = -1;
};

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), read);
    }
    run.status = pclose(pipe);
    return run;
}

TEST(LogoScreenTest, TwoHeadlessFramesShowTheLogoAndTraceTheLogoScreen) {
    testing_support::TempDir dir;
    const std::string shot = dir.path() + "logo.png";
    const CommandRun run = RunCommand(
        std::string("'") + VANTREL_BINARY + "' --assets '" + VANTREL_ASSET_DIR + "' --data-dir '" +
        dir.path() + "data' --headless --frames 2 --screenshot '" + shot + "' --trace 2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.out;
    // Traced during the second frame, when one frame of game time has passed.
    EXPECT_NE(run.out.find("[trace] t=0.017 screen logo\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("screen home"), std::string::npos) << run.out;

    engine::RefPtr<engine::Image> image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    ASSERT_GT(image->getWidth(), 0);
    // Not one flat colour: the picture is there.
    const std::uint8_t* pixels = image->getData();
    bool varied = false;
    for (std::size_t i = 4; i < image->getDataLength() && !varied; i += 4) {
        varied = pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2];
    }
    EXPECT_TRUE(varied);
}

} // namespace

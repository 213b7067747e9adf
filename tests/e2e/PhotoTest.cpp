// The photo of the real game on the real assets: a patient chosen, the lamp switched on, the menu
// frame's camera pressed and "send by e-mail" chosen. The picture lands in the data folder's pictures
// folder as a valid PNG (as its name says) of the window's size with the watermark in its lower right
// corner, the trace says it went to the album, and the mail client (a stand-in first on PATH) is handed
// the file after --attach. Buttons are found by name in the dumped tree of an earlier run.
#include "GameRun.h"
#include "PhotoFile.h"

#include "base/RefPtr.h"
#include "render/Bitmap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// As the front-screen tests time them: the home page ready, patient selection ready, the game shown.
constexpr double kHomeReady = 1.2;
constexpr double kRoleSelectReady = 2.5;
constexpr double kGameReady = 10.5;

std::string Input(double time, const char* event, const e2e::SceneNode* node) {
    char text[80];
    std::snprintf(text, sizeof(text), "%.2f %s %.0f %.0f", time, event, node->worldX, node->worldY);
    return text;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class PhotoTest : public ::testing::Test {
protected:
    e2e::GameRun Run() const {
        e2e::GameRun run(data_.path(), work_.path());
        run.environment("PATH=" + bin_.path() + ":" + std::getenv("PATH"));
        return run;
    }
    // A stand-in mail client that writes its arguments, one a line.
    void SetUp() override {
        const std::string client = bin_.write(
            "xdg-email", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + mail_args_ + "\n");
        chmod(client.c_str(), 0755);
    }

    testing_support::TempDir data_;
    testing_support::TempDir work_;
    testing_support::TempDir bin_;
    const std::string mail_args_ = work_.path() + "mail_args.txt";
};

TEST_F(PhotoTest, TheEmailedPhotoIsAPngOfTheWindowWithTheWatermarkInItsLowerRightCorner) {
    // The buttons on the way, each from the tree of the run before.
    const e2e::GameRunResult home = Run().frames(90).noRender().run();
    const e2e::SceneNode* start = home.tree.find("Button_start");
    ASSERT_NE(start, nullptr) << home.log;
    std::vector<std::string> script = {Input(kHomeReady, "tap", start)};
    e2e::GameRun select = Run().frames(150).noRender();
    for (const std::string& line : script) {
        select.input(line);
    }
    const e2e::GameRunResult chosen = select.run();
    const e2e::SceneNode* patient = chosen.tree.find("Image_role_3");
    ASSERT_NE(patient, nullptr) << chosen.log;
    script.push_back(Input(kRoleSelectReady, "tap", patient));
    e2e::GameRun to_game = Run().frames(static_cast<long>(kGameReady * 60)).noRender();
    for (const std::string& line : script) {
        to_game.input(line);
    }
    const e2e::GameRunResult game = to_game.run();
    const e2e::SceneNode* lamp = game.tree.find("Image_light_off");
    const e2e::SceneNode* frame = game.tree.find("Panel_menu_btns");
    const e2e::SceneNode* email = game.tree.find("Panel_photo");
    ASSERT_TRUE(lamp && frame && email) << game.log;
    const e2e::SceneNode* menu = frame->find("Button_menu");
    email = email->find("Button_email");
    ASSERT_TRUE(menu && email);

    // The lamp and the menu; the camera once the menu has folded out.
    script.push_back(Input(kGameReady, "tap", lamp));
    script.push_back(Input(kGameReady + 2.5, "tap", menu));
    e2e::GameRun to_menu = Run().frames(static_cast<long>((kGameReady + 3.4) * 60)).noRender();
    for (const std::string& line : script) {
        to_menu.input(line);
    }
    const e2e::GameRunResult opened = to_menu.run();
    const e2e::SceneNode* camera = opened.tree.find("Panel_menu_btns")
                                       ? opened.tree.find("Panel_menu_btns")->find("Button_camera")
                                       : nullptr;
    ASSERT_TRUE(camera && camera->shown()) << opened.log;

    // The camera, e-mail; the album has the picture a second later, then the mail client.
    script.push_back(Input(kGameReady + 3.5, "tap", camera));
    script.push_back(Input(kGameReady + 4.5, "tap", email));
    e2e::GameRun photo_run = Run().frames(static_cast<long>((kGameReady + 6.0) * 60));
    for (const std::string& line : script) {
        photo_run.input(line);
    }
    const e2e::GameRunResult photo = photo_run.run();
    ASSERT_EQ(photo.exitCode, 0) << photo.log;
    EXPECT_TRUE(e2e::Faults(photo.log).empty()) << photo.log;

    std::vector<std::string> saved;
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path() + "pictures", none)) {
        saved.push_back(entry.path().string());
    }
    ASSERT_EQ(saved.size(), 1u) << photo.log << photo.trace.text();
    const std::string& path = saved.front();
    EXPECT_EQ(std::filesystem::path(path).extension(), ".png");
    EXPECT_TRUE(photo.trace.first("photo " + path, kGameReady + 4.5)) << photo.trace.text();
    EXPECT_EQ(Lines(mail_args_), (std::vector<std::string>{"--attach", path})) << photo.log;

    // A PNG by its signature, decoded at the window's size.
    EXPECT_EQ(Bytes(path).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const engine::RefPtr<engine::Bitmap> picture = e2e::DecodePicture(path);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->getWidth(), 640);
    ASSERT_EQ(picture->getHeight(), 1066);

    // Every opaque pixel of the watermark is in the picture's lower right corner as it is.
    const e2e::WatermarkMatch watermark = e2e::MatchWatermark(*picture);
    ASSERT_GT(watermark.opaque, 10000);
    EXPECT_GE(watermark.matching, watermark.opaque * 99 / 100)
        << watermark.matching << " of " << watermark.opaque;
    // The picture is opaque throughout: drawn over black, as a photo is.
    EXPECT_EQ(picture->getPixel(0, 0).a, 255);
    EXPECT_EQ(picture->getPixel(320, 533).a, 255);
}

} // namespace

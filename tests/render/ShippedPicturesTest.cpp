// The pictures the game ships, read through the engine as the game reads them: every sprite sheet the
// loading screen registers loads with no fault reported, the patients' portraits are there in both
// looks, the pictures named by file decode through the game's search paths, and a frame draws.
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/TextureLibrary.h"
#include "scene/SheetFrame.h"
#include "scene/SheetLibrary.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The sheets in the order the loading screen registers them.
const std::vector<std::string> kSheets = {
    "ani/GameAnimation/GameAnimation0.plist",
    "ani/ItemAnimation/ItemAnimation0.plist",
    "ani/MonsterAnimation/MonsterAnimation0.plist",
    "ani/MonsterAnimation/MonsterAnimation1.plist",
    "ui/ad.plist",
    "ui/role.plist",
    "ui/ui_sheet_1.plist",
    "ui/ui_sheet_2.plist",
    "ui/ui_sheet_3.plist",
    "ui/ui_sheet_4.plist",
    "ui/ui_sheet_5.plist",
    "ui/ui_sheet_6.plist",
};

class ShippedPicturesTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Files::getInstance()->setAssetRoot(std::string(VANTREL_ASSET_DIR) + "/");
        Files::getInstance()->setSearchPaths({"ui/bg640x1136", "ani", "ui", "data"});
    }
};

TEST_F(ShippedPicturesTest, EverySheetOfTheLoadingChainRegistersCleanly) {
    SheetLibrary* cache = SheetLibrary::getInstance();
    for (const std::string& sheet : kSheets) {
        testing_support::LogCapture log;
        EXPECT_TRUE(cache->addSheet(sheet)) << sheet;
        EXPECT_EQ(log.errorCount(), 0) << sheet << ": " << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_TRUE(cache->hasSheet(sheet)) << sheet;
    }
}

TEST_F(ShippedPicturesTest, EachPatientHasBothLooksOfOneSize) {
    SheetLibrary* cache = SheetLibrary::getInstance();
    ASSERT_TRUE(cache->addSheet("ui/role.plist"));
    for (int patient = 1; patient <= 6; ++patient) {
        const std::string stem = "role_" + std::to_string(patient);
        SheetFrame* plain = cache->findFrame(stem + "_check.png");
        SheetFrame* chosen = cache->findFrame(stem + "_uncheck.png");
        ASSERT_NE(plain, nullptr) << stem;
        ASSERT_NE(chosen, nullptr) << stem;
        // The centre slot swaps one for the other in place, so they must match in size.
        EXPECT_EQ(plain->getOriginalSize().width, chosen->getOriginalSize().width) << stem;
        EXPECT_EQ(plain->getOriginalSize().height, chosen->getOriginalSize().height) << stem;
    }
}

TEST_F(ShippedPicturesTest, PicturesNamedByFileDecodeThroughTheSearchPaths) {
    const std::vector<std::string> pictures = {
        "logo.jpg",         "loading/loading.png",    "loading/dot.png",   "loading/loading_view.png",
        "home/home_bg.jpg", "select/select_bg.jpg",   "game/game_bg.jpg",  "game/dark_mask.png",
        "ui/pen/brush.png", "ui/pen/clean_brush.png", "snapshot/logo.png",
    };
    for (const std::string& name : pictures) {
        testing_support::LogCapture log;
        Texture* texture = TextureLibrary::getInstance()->load(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->getContentSize().width, 0) << name;
        EXPECT_EQ(log.errorCount(), 0) << name;
    }
    // Backgrounds are drawn for the tallest screens: the full design width and 1136 high.
    Texture* background = TextureLibrary::getInstance()->load("home/home_bg.jpg");
    EXPECT_EQ(background->getContentSize().width, 640);
    EXPECT_EQ(background->getContentSize().height, 1136);
}

TEST_F(ShippedPicturesTest, StartButtonDrawsAsAnOpaqueGreenDisc) {
    ASSERT_TRUE(SheetLibrary::getInstance()->addSheet("ui/ui_sheet_1.plist"));
    Sprite* button = Sprite::createFromFrameName("home_btn_start.png");
    ASSERT_NE(button, nullptr);
    gl_->reset(256, 256);
    button->setPosition(128, 128);
    Bitmap* frame = gl_->drawFrame(button);
    // Left of the white play mark lies the green disc (picture rows count from the top).
    const Color4B disc = frame->getPixel(78, 124);
    EXPECT_EQ(disc.a, 255) << testing_support::describe(disc);
    EXPECT_GT(disc.g, disc.r + 40) << testing_support::describe(disc);
    EXPECT_GT(disc.g, disc.b + 40) << testing_support::describe(disc);
    // Outside the round button the frame stays clear.
    EXPECT_EQ(frame->getPixel(4, 4).a, 0);
}

} // namespace

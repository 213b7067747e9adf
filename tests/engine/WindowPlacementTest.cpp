// Where the desktop window opens and what it keeps: the first window fits the usable part of its screen
// at the game's shape; a kept place is reopened, shrunk or moved onto its screen, or refused when that
// screen is gone; the place survives in the settings; Escape leaves fullscreen before it is the back key.
#include "DesktopInput.h"
#include "WindowPlacer.h"
#include "WindowStateStore.h"
#include "core/Stage.h"
#include "events/InputQueue.h"
#include "storage/Settings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using desktop::ScreenArea;
using desktop::WindowPlacement;
using desktop::WindowPlacer;

namespace {

// What the game asks for: 480 x 800 points.
const engine::Size kAsked(480, 800);

TEST(WindowPlacerTest, TheFirstWindowIsTheLargestOfTheGameShapeThatFitsTheUsableArea) {
    struct Case {
        const char* screen;
        ScreenArea usable;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        // A laptop's 1366 x 768 with a 27-point panel at the top: 800 points would not fit.
        {"1366 x 768", {"laptop", 0, 27, 1366, 741}, 415, 693},
        // Room for the asked size but not twice it.
        {"1920 x 1080", {"desk", 0, 0, 1920, 1040}, 480, 800},
        // Room for 2.58 times: a whole multiple, twice.
        {"3840 x 2160", {"4k", 0, 0, 3840, 2112}, 960, 1600},
        // A second screen right of the first.
        {"1280 x 1024 beside", {"side", 1920, 0, 1280, 1024}, 480, 800},
    };
    for (const Case& c : cases) {
        const WindowPlacement placed = WindowPlacer::first(c.usable, kAsked);
        EXPECT_EQ(placed.width, c.width) << c.screen;
        EXPECT_EQ(placed.height, c.height) << c.screen;
        // On the screen, with its title bar and borders.
        EXPECT_GE(placed.x, c.usable.x + WindowPlacer::kBorderAllowance) << c.screen;
        EXPECT_LE(placed.x + placed.width, c.usable.x + c.usable.width - WindowPlacer::kBorderAllowance)
            << c.screen;
        EXPECT_GE(placed.y, c.usable.y + WindowPlacer::kTitleBarAllowance) << c.screen;
        EXPECT_LE(placed.y + placed.height, c.usable.y + c.usable.height) << c.screen;
        EXPECT_FALSE(placed.fullscreen);
        EXPECT_EQ(placed.screen, c.usable.name);
    }
}

TEST(WindowPlacerTest, AKeptPlaceReopensOnItsScreenOrIsRefusedWhenThatScreenIsGone) {
    const ScreenArea primary{"primary", 0, 0, 1920, 1040};
    const ScreenArea side{"side", 1920, 0, 1280, 1024};
    struct Case {
        const char* what;
        WindowPlacement saved;
        std::vector<ScreenArea> screens;
        // Null: refused, placed anew.
        std::optional<WindowPlacement> opens;
    };
    const WindowPlacement onSide{2100, 100, 480, 800, true, "side"};
    const std::vector<Case> cases = {
        {"where it was",
         {300, 120, 540, 900, false, "primary"},
         {primary},
         {{300, 120, 540, 900, false, "primary"}}},
        {"on the second screen, fullscreen", onSide, {primary, side}, onSide},
        {"its screen unplugged", onSide, {primary}, std::nullopt},
        {"half off the right edge of its screen",
         {1600, 100, 480, 800, false, "primary"},
         {primary, side},
         {{1432, 100, 480, 800, false, "primary"}}},
        // Kept on a large screen, reopened on a small one: the largest size that fits, on the screen.
        {"its screen now smaller",
         {100, 50, 960, 1600, false, "primary"},
         {{"primary", 0, 27, 1366, 741}},
         {{100, 67, 415, 693, false, "primary"}}},
        {"no size kept", {10, 10, 0, 0, false, ""}, {primary}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<WindowPlacement> opens = WindowPlacer::restore(c.saved, c.screens, kAsked);
        ASSERT_EQ(opens.has_value(), c.opens.has_value()) << c.what;
        if (!opens) {
            continue;
        }
        EXPECT_EQ(opens->x, c.opens->x) << c.what;
        EXPECT_EQ(opens->y, c.opens->y) << c.what;
        EXPECT_EQ(opens->width, c.opens->width) << c.what;
        EXPECT_EQ(opens->height, c.opens->height) << c.what;
        EXPECT_EQ(opens->fullscreen, c.opens->fullscreen) << c.what;
        EXPECT_EQ(opens->screen, c.opens->screen) << c.what;
    }
}

class WindowStateStoreTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance()->setFilePath(folder_.path() + "settings.json");
    }
    testing_support::TempDir folder_;
};

TEST_F(WindowStateStoreTest, ThePlaceIsKeptOnDiskBesideTheGameSettings) {
    engine::Settings* settings = engine::Settings::getInstance();
    EXPECT_FALSE(desktop::WindowStateStore::load()) << "nothing kept yet";
    settings->setBool("IS_SOUND_ON", false);
    ASSERT_TRUE(desktop::WindowStateStore::save({-1200, 40, 415, 693, true, "left"}));
    // Read again from the file, as the next run does.
    settings->setFilePath("");
    settings->setFilePath(folder_.path() + "settings.json");
    const std::optional<WindowPlacement> kept = desktop::WindowStateStore::load();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->x, -1200);
    EXPECT_EQ(kept->y, 40);
    EXPECT_EQ(kept->width, 415);
    EXPECT_EQ(kept->height, 693);
    EXPECT_TRUE(kept->fullscreen);
    EXPECT_EQ(kept->screen, "left");
    EXPECT_FALSE(settings->getBool("IS_SOUND_ON", true));

    // Values no window had are no place to open at.
    for (const auto& [key, value] : {std::pair<const char*, int>{desktop::WindowStateStore::kWidth, -5},
                                     {desktop::WindowStateStore::kHeight, 1 << 20},
                                     {desktop::WindowStateStore::kX, 1 << 30}}) {
        ASSERT_TRUE(desktop::WindowStateStore::save({10, 10, 480, 800, false, ""}));
        settings->setInt(key, value);
        EXPECT_FALSE(desktop::WindowStateStore::load()) << key;
    }
}

class EscapeKeyTest : public testing_support::EngineFixture {
protected:
    void Key(SDL_Keycode key, bool pressed) {
        SDL_Event event{};
        event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        input_.handleSdlEvent(event, nullptr, 0.0);
        queue_.deliver(0.0);
    }
    std::vector<std::string> lines_;
    engine::InputQueue queue_{*engine::Stage::getInstance()->getEventDispatcher(), nullptr,
                              [this](const std::string& line) { lines_.push_back(line); }};
    desktop::DesktopInput input_{queue_};
};

TEST_F(EscapeKeyTest, EscapeLeavesFullscreenFirstAndBackspaceIsAlwaysTheBackKey) {
    bool fullscreen = true;
    int left = 0;
    input_.setFullscreenExit([&] {
        if (!fullscreen) {
            return false;
        }
        fullscreen = false;
        ++left;
        return true;
    });
    // Fullscreen: Escape only takes the window back.
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(lines_.empty());
    // In a window: Escape is the back key, given when it is let go.
    Key(SDLK_ESCAPE, true);
    EXPECT_TRUE(lines_.empty());
    Key(SDLK_ESCAPE, false);
    EXPECT_EQ(lines_, std::vector<std::string>{"input key back"});
    // Backspace is the back key, fullscreen or not.
    fullscreen = true;
    lines_.clear();
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_BACKSPACE, false);
    EXPECT_EQ(lines_, std::vector<std::string>{"input key back"});
    EXPECT_TRUE(fullscreen);
}

} // namespace

// The logo screen on the shipped layout file: on the first start it loads the game one step per frame
// and opens the home page; later it is the waiting screen that calls its callback after fifteen steps.
// Every entry hides it and the banner advertisement first, and its dots follow the step counter. The
// steps come from the loading-step table, which the layout previewer reads too.
#include "ShippedScreenFixture.h"

#include "PSScene/PSLogo/PSLoadingStep.h"

#include "render/TextureLibrary.h"
#include "support/LogCapture.h"
#include "ui/ImageWidget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class LogoScreenTest : public ShippedScreenFixture {
protected:
    PSLogoScreen* logo() const { return LogicOf<PSLogoScreen>(kLayoutLogo); }
    int VisibleDots() const {
        int visible = 0;
        for (const char* name : {"Image_dot1", "Image_dot2", "Image_dot3"}) {
            auto* dot = Find<engine::ImageWidget>(kLayoutLogo, name);
            EXPECT_NE(dot, nullptr) << name;
            visible += dot && dot->isVisible() ? 1 : 0;
        }
        return visible;
    }
    bool RootVisible() const { return RootOf(kLayoutLogo) && RootOf(kLayoutLogo)->isVisible(); }
    // Runs frames until the logo screen has opened (it shows its root on the first start); the count.
    int StepUntilShown(int limit = 10) {
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (RootVisible()) {
                return frame;
            }
        }
        return -1;
    }
    // Back to the logo screen as patient selection does it; the frames until the screen has opened.
    void ReturnToTheLogoScreen() {
        manager()->GoToLogoScreen();
        step(3);
    }
};

} // namespace

TEST_F(LogoScreenTest, InitUIFitsTheBackgroundAndTheLoadingPictureToTheCentre) {
    manager()->GoToLogoScreen();
    step();
    auto* background = Find<engine::ImageWidget>(kLayoutLogo, "ImageView_bg");
    auto* loading = Find<engine::ImageWidget>(kLayoutLogo, "Image_loading");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(background->getPosition(), engine::Vec2(320, 533));
    EXPECT_EQ(loading->getPosition(), engine::Vec2(320, 533));
    EXPECT_EQ(logo()->loading_position(), engine::Vec2(320, 533));
}

TEST_F(LogoScreenTest, FirstStartLoadsOneStepPerFrameHalfASecondAfterOpenAndThenOpensTheHomePage) {
    manager()->GoToLogoScreen();
    step();
    // Entering hid the screen and the banner; Open, on a later frame, shows the screen again.
    EXPECT_FALSE(RootVisible());
    EXPECT_EQ(host_calls, std::vector<std::string>{"hideBannerAD"});
    ASSERT_GT(StepUntilShown(), 0);

    // Half a second of nothing, then one step per frame.
    int idle_frames = 0;
    while (logo()->step() == 0 && idle_frames < 60) {
        step();
        ++idle_frames;
    }
    EXPECT_GE(idle_frames, 29);
    EXPECT_LE(idle_frames, 31);

    // Per layout and per sheet, the step of the table that makes it.
    std::map<ELayoutId, int> created;
    std::map<std::string, int> registered;
    for (int row = 0; row < static_cast<int>(kLoadingSteps.size()); ++row) {
        for (ELayoutId id : kLoadingSteps[row].layouts) {
            if (id != kLayoutNone) {
                created[id] = row;
            }
        }
        for (const char* sheet : kLoadingSteps[row].sheets) {
            if (sheet) {
                registered[sheet] = row;
            }
        }
    }
    ASSERT_EQ(created.size(), 7u);
    ASSERT_EQ(registered.size(), PSLoadingSheets().size());
    // The dots after the call with counter c: c mod 4 of them.
    const int dots_after[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2};
    for (int performed = 0; performed <= 14; ++performed) {
        ASSERT_EQ(logo()->step(), performed + 1) << "one step per frame";
        EXPECT_EQ(VisibleDots(), dots_after[performed]) << "after step " << performed;
        EXPECT_EQ(PSRuntimeInfo::SharedRuntimeInfo()->is_first_load(), performed < 13) << performed;
        EXPECT_EQ(manager()->running_screen(),
                  performed < 13 ? PSSceneManager::kScreenLogo : PSSceneManager::kScreenHomePage)
            << performed;
        for (const auto& [id, step_of_creation] : created) {
            EXPECT_EQ(PSLayoutManager::SharedLayoutManager()->ExsitLayout(id), performed >= step_of_creation)
                << "layout " << id << " after step " << performed;
        }
        for (const auto& [sheet, step_of_registration] : registered) {
            EXPECT_EQ(engine::SheetLibrary::getInstance()->hasSheet(sheet), performed >= step_of_registration)
                << sheet << " after step " << performed;
        }
        step();
    }
    // Step 14 was the last one: nothing more is scheduled.
    step(30);
    EXPECT_EQ(logo()->step(), 15);
    // Step 1 built the play data.
    EXPECT_NE(PSRuntimeInfo::SharedRuntimeInfo()->game_fsm(), nullptr);
    EXPECT_NE(PSUserInfo::SharedUserInfo()->GetRoleList()->role(kRolePatient0), nullptr);
}

// The one table the screen, the layout previewer and the test above read: the game data first, then the
// twelve sheets, then the layouts one creation per frame in the order the game needs them, then home.
TEST(LoadingStepTable, HoldsTheStepsInTheirOrder) {
    std::vector<EPSLoadingWork> works;
    std::vector<ELayoutId> layouts;
    for (const PSLoadingStep& row : kLoadingSteps) {
        works.push_back(row.work);
        for (ELayoutId id : row.layouts) {
            if (id != kLayoutNone) {
                layouts.push_back(id);
            }
        }
    }
    EXPECT_EQ(works,
              (std::vector<EPSLoadingWork>{kLoadingNothing, kLoadingGameData, kLoadingSheets, kLoadingSheets,
                                           kLoadingSheets, kLoadingSheets, kLoadingSheets, kLoadingLayouts,
                                           kLoadingLayouts, kLoadingLayouts, kLoadingLayouts, kLoadingLayouts,
                                           kLoadingLayouts, kLoadingHomePage, kLoadingNothing}));
    EXPECT_EQ(layouts, (std::vector<ELayoutId>{kLayoutGameBackground, kLayoutMenuFrame, kLayoutSnapshot,
                                               kLayoutMessageBox, kLayoutRoleSelect, kLayoutGameMenu,
                                               kLayoutGameContent}));
    const std::vector<std::string> sheets = PSLoadingSheets();
    ASSERT_EQ(sheets.size(), 12u);
    EXPECT_EQ(sheets.front(), "ani/GameAnimation/GameAnimation0.plist");
    EXPECT_EQ(sheets[4], "ui/ad.plist");
    EXPECT_EQ(sheets.back(), "ui/ui_sheet_6.plist");
}

TEST_F(LogoScreenTest, EveryEntryHidesTheScreenAndTheBannerAndLaterEntriesLoadNothing) {
    LoadTheGame();
    host_calls.clear();
    Fsm* machine = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    ReturnToTheLogoScreen();
    EXPECT_EQ(host_calls, std::vector<std::string>{"hideBannerAD"});
    EXPECT_FALSE(RootVisible());
    // Open only reset the counter: the screen stays hidden and nothing is loaded again.
    advance(3.0f);
    EXPECT_EQ(logo()->step(), 0);
    EXPECT_FALSE(RootVisible());
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenLogo);
    EXPECT_EQ(PSRuntimeInfo::SharedRuntimeInfo()->game_fsm(), machine);
}

TEST_F(LogoScreenTest, WaitingScreenRunsFifteenStepsAndThenTheCallbackOnce) {
    LoadTheGame();
    ReturnToTheLogoScreen();
    // The fit position is restored even if the picture was moved meanwhile.
    Find<engine::ImageWidget>(kLayoutLogo, "Image_loading")->setPosition(0, 0);
    advance(0.5f);
    host_calls.clear();
    int calls = 0;
    int frames_to_callback = -1;
    logo()->ShowNativeAdLoading([&] { ++calls; });
    EXPECT_EQ(host_calls, (std::vector<std::string>{"hideBannerAD", "hideNativeAd"}));
    EXPECT_EQ(Find<engine::ImageWidget>(kLayoutLogo, "Image_loading")->getPosition(), engine::Vec2(320, 533));

    std::vector<int> dots_per_step;
    for (int frame = 1; frame <= 8 * 60 && calls == 0; ++frame) {
        const int before = logo()->step();
        step();
        if (logo()->step() != before) {
            EXPECT_TRUE(RootVisible());
            dots_per_step.push_back(VisibleDots());
        }
        if (calls > 0) {
            frames_to_callback = frame;
        }
    }
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(logo()->step(), 15);
    EXPECT_EQ(dots_per_step, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}));
    // 0.5 s before the first step and 14 intervals of 0.3 s.
    EXPECT_NEAR(frames_to_callback * kFrame, 0.5f + 14 * 0.3f, 0.1f);
    EXPECT_EQ(host_calls.back(), "hideNativeAd");
    step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(LogoScreenTest, WaitingScreenWithoutACallbackReportsTheFaultInsteadOfCallingIt) {
    LoadTheGame();
    ReturnToTheLogoScreen();
    testing_support::LogCapture log;
    logo()->ShowNativeAdLoading({});
    advance(6.0f);
    EXPECT_EQ(logo()->step(), 15);
    EXPECT_TRUE(log.contains("without a callback")) << log.lines().size();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenLogo);
}

TEST_F(LogoScreenTest, DisposeDropsOnlyTheLogoPicturesFromTheTextureLibrary) {
    manager()->GoToLogoScreen();
    step();
    engine::TextureLibrary* cache = engine::TextureLibrary::getInstance();
    const char* own[] = {"logo.jpg", "loading/loading.png", "loading/dot.png", "loading/loading_view.png"};
    for (const char* picture : own) {
        ASSERT_NE(cache->load(picture), nullptr) << picture;
    }
    const char* other = "ui_sheet_4.png";
    ASSERT_NE(cache->load(other), nullptr);
    // Teardown lets the layouts go, and each logic disposes of what it holds.
    PSLayoutManager::SharedLayoutManager()->Clear();
    step();
    for (const char* picture : own) {
        EXPECT_EQ(cache->find(picture), nullptr) << picture;
    }
    EXPECT_NE(cache->find(other), nullptr);
}

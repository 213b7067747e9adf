// The menu frame on its shipped layout over the game screen: closed at entry with the fold-out buttons
// invisible on the menu button and fitted to the top left corner; the menu button folds them out to
// their places and the close button folds them back; the next-patient button takes the sound button's
// slot while the menu is closed and leads to patient selection; the sound switch is heard once each way
// and saved; the home button asks first, and only yes leaves the game; the camera opens the photo
// overlay; the game menu's fades take the frame's touches away and give them back.
#include "OverlayFixture.h"

#include "PSData/PSSaveMapping.h"
#include "PSData/PSSoundManage.h"

#include "storage/Settings.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr const char* kClick = "sound/android/button.ogg";
// The longest fold: 0.3 s of waiting and 0.5 s of moving; the fades take 0.6 s.
constexpr float kFold = 0.85f;

class MenuFrameTest : public OverlayFixture {
protected:
    engine::Widget* Button(const char* name) const { return In(kLayoutMenuFrame, name); }
    // Where the layout file places a button in its panel (the panel itself is fitted).
    static engine::Vec2 FilePlace(const char* name) {
        static const std::map<std::string, engine::Vec2> places = {
            {"Button_menu", {62, 850}},     {"Button_close", {62, 850}},     {"Button_home", {62, 740}},
            {"Button_sound_on", {62, 630}}, {"Button_sound_off", {62, 630}}, {"Button_camera", {62, 520}},
            {"Button_next", {62, 410}},
        };
        return places.at(name);
    }
    void TapButton(const char* name) {
        Tap(Button(name));
        step();
    }
    static constexpr const char* kFolding[] = {"Button_home", "Button_sound_on", "Button_sound_off",
                                               "Button_camera"};
};

TEST_F(MenuFrameTest, ClosedAtEntryWithTheFoldingButtonsHiddenOnTheMenuButtonInTheTopLeftCorner) {
    engine::Widget* panel = Button("Panel_menu_btns");
    // The panel keeps its distance from the top: 1066 - 960 higher than in the file.
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 106));
    EXPECT_TRUE(Button("Button_menu")->isVisible());
    EXPECT_FALSE(Button("Button_close")->isVisible());
    EXPECT_FALSE(Button("Button_next")->isVisible());
    EXPECT_FALSE(Button("Button_more")->isVisible());
    EXPECT_FALSE(Button("Image_gift")->isVisible());
    for (const char* name : kFolding) {
        EXPECT_EQ(Button(name)->getPosition(), FilePlace("Button_menu")) << name;
        EXPECT_EQ(Button(name)->getOpacity(), 0) << name;
    }
    // Sound is on: only its button shows.
    EXPECT_TRUE(Button("Button_sound_on")->isVisible());
    EXPECT_FALSE(Button("Button_sound_off")->isVisible());
    EXPECT_TRUE(Called("showBannerAD"));
}

TEST_F(MenuFrameTest, TheMenuButtonFoldsTheButtonsOutAndTheCloseButtonFoldsThemBack) {
    audio->clearCalls();
    TapButton("Button_menu");
    EXPECT_EQ(SoundsOf(kClick), 1);
    EXPECT_FALSE(Button("Button_menu")->isVisible());
    EXPECT_TRUE(Button("Button_close")->isVisible());
    // The camera leaves before home and sound.
    advance(0.25f);
    EXPECT_NE(Button("Button_camera")->getPosition(), FilePlace("Button_menu"));
    EXPECT_EQ(Button("Button_home")->getPosition(), FilePlace("Button_menu"));
    // The pulse, the longest of the motions, has ended too.
    advance(1.0f);
    for (const char* name : kFolding) {
        EXPECT_EQ(Button(name)->getPosition(), FilePlace(name)) << name;
        EXPECT_EQ(Button(name)->getOpacity(), 255) << name;
        EXPECT_FLOAT_EQ(Button(name)->getScaleX(), 1.0f) << name;
    }
    EXPECT_TRUE(frame()->IsMenuOpen());

    // A second press on the same place hits the close button, which now stands there.
    TapButton("Button_close");
    EXPECT_TRUE(Button("Button_menu")->isVisible());
    EXPECT_FALSE(Button("Button_close")->isVisible());
    advance(kFold);
    for (const char* name : kFolding) {
        EXPECT_EQ(Button(name)->getPosition(), FilePlace("Button_menu")) << name;
        EXPECT_EQ(Button(name)->getOpacity(), 0) << name;
    }
    // Opening again, however often it is asked, ends with every button in its place.
    frame()->MenuOpen();
    step(3);
    frame()->MenuOpen();
    advance(kFold);
    for (const char* name : kFolding) {
        EXPECT_EQ(Button(name)->getPosition(), FilePlace(name)) << name;
        EXPECT_EQ(Button(name)->getOpacity(), 255) << name;
    }
}

TEST_F(MenuFrameTest, TheNextButtonTakesTheSoundSlotWhileClosedAndLeadsToPatientSelection) {
    frame()->ShowNextPatientBtn();
    EXPECT_TRUE(Button("Button_next")->isVisible());
    EXPECT_EQ(Button("Button_next")->getPosition(), FilePlace("Button_sound_on"));
    // Opening moves it to its own place, closing back to the sound button's open place.
    TapButton("Button_menu");
    advance(kFold);
    EXPECT_EQ(Button("Button_next")->getPosition(), FilePlace("Button_next"));
    TapButton("Button_close");
    advance(kFold);
    EXPECT_EQ(Button("Button_next")->getPosition(), FilePlace("Button_sound_on"));
    // Shown while open, it goes straight to its own place.
    frame()->HideNextPatientBtn();
    EXPECT_FALSE(Button("Button_next")->isVisible());
    TapButton("Button_menu");
    advance(kFold);
    frame()->ShowNextPatientBtn();
    EXPECT_EQ(Button("Button_next")->getPosition(), FilePlace("Button_next"));
    // Closing at once keeps it shown; a new visit hides it.
    frame()->MenuClose2();
    EXPECT_TRUE(Button("Button_next")->isVisible());
    EXPECT_EQ(Button("Button_next")->getPosition(), FilePlace("Button_menu"));
    frame()->ShowNextPatientBtn();

    audio->clearCalls();
    TapButton("Button_next");
    EXPECT_EQ(SoundsOf(kClick), 1);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);
}

TEST_F(MenuFrameTest, TheSoundSwitchIsHeardOnceEachWayAndSaved) {
    TapButton("Button_menu");
    advance(kFold);
    struct Case {
        const char* press;
        bool on_after;
    };
    for (const Case& c : {Case{"Button_sound_on", false}, Case{"Button_sound_off", true}}) {
        audio->clearCalls();
        TapButton(c.press);
        EXPECT_EQ(PSSoundManage::sharedInstance()->isSoundOn(), c.on_after) << c.press;
        // Off: the click before switching is heard; on: the one after.
        EXPECT_EQ(SoundsOf(kClick), 1) << c.press;
        EXPECT_EQ(Button("Button_sound_on")->isVisible(), c.on_after) << c.press;
        EXPECT_EQ(Button("Button_sound_off")->isVisible(), !c.on_after) << c.press;
        EXPECT_EQ(
            engine::Settings::getInstance()->getBool(PSSaveMapping::getSaveKey(kSaveSoundOn), !c.on_after),
            c.on_after)
            << c.press;
    }
}

TEST_F(MenuFrameTest, HomeAsksFirstAndOnlyYesLeavesTheGame) {
    TapButton("Button_menu");
    advance(kFold);
    TapButton("Button_home");
    ASSERT_TRUE(box()->IsShowMsg());
    EXPECT_EQ(Find<engine::TextWidget>(kLayoutMessageBox, "Label_text")->getString(),
              PSMenuFrame::kHomeQuestion);
    advance(0.55f);
    Tap(Find<engine::Widget>(kLayoutMessageBox, "Button_no"));
    advance(0.55f);
    EXPECT_FALSE(box()->IsShowMsg());
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame);
    EXPECT_TRUE(GameTouchable());

    TapButton("Button_home");
    advance(0.55f);
    Tap(Find<engine::Widget>(kLayoutMessageBox, "Button_yes"));
    advance(0.55f);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
}

TEST_F(MenuFrameTest, TheCameraClicksAndOpensThePhotoOverlay) {
    TapButton("Button_menu");
    advance(kFold);
    audio->clearCalls();
    TapButton("Button_camera");
    EXPECT_EQ(SoundsOf("sound/android/camera.ogg"), 1);
    EXPECT_TRUE(snapshot()->IsShowSnapShot());
}

TEST_F(MenuFrameTest, FadingOutTakesTheFramesTouchesAtOnceAndHidesItAndFadingInGivesThemBack) {
    engine::Widget* panel = Button("Panel_menu_btns");
    frame()->FindOutMenu();
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(panel->isVisible());
    advance(0.25f);
    EXPECT_FALSE(panel->isVisible());
    // Hidden, the menu button takes no tap.
    audio->clearCalls();
    TapButton("Button_menu");
    EXPECT_EQ(SoundsOf(kClick), 0);

    frame()->FindInMenu();
    advance(0.25f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(panel->getOpacity(), 255);
    // A tool's tip ends while the frame is fading out (a tool was just touched): the frame shows closed,
    // seen and taking touches, and the fade does not hide it afterwards.
    frame()->MenuOpen();
    frame()->FindOutMenu();
    advance(0.1f);
    frame()->showMenu2();
    advance(0.3f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_FALSE(frame()->IsMenuOpen());
    TapButton("Button_menu");
    EXPECT_TRUE(frame()->IsMenuOpen());
}

TEST_F(MenuFrameTest, AGameLeftWhileTheFrameWasFadedAwayStartsTheNextOneWithTheFrameShown) {
    // Drawing hides the frame; the player leaves for patient selection and comes back.
    frame()->HideMenu();
    frame()->FindOutMenu();
    advance(0.3f);
    manager()->GoToRoleSelectScreen();
    advance(PSSceneManager::kFadeSeconds + 0.1f);
    manager()->GoToGameScreen();
    advance(PSSceneManager::kFadeSeconds + 0.1f);
    engine::Widget* panel = Button("Panel_menu_btns");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(panel->getOpacity(), 255);
    audio->clearCalls();
    TapButton("Button_menu");
    EXPECT_EQ(SoundsOf(kClick), 1);
}

} // namespace

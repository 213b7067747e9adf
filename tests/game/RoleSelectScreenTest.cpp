// Patient selection on the shipped layout file and tables, reached the way the game reaches it (loading
// screen, home page): the carousel of six turned by the arrows and by swipes on a slot and on the panel,
// wrapping both ways; input ignored while a turn runs; choosing a patient (the choice effect, the
// switch to the waiting screen, the game about 5.2 s after that switch with the patient current, the
// back key off meanwhile); the home button; and the next visit starting at the patient treated last.
#include "FrontScreensFixture.h"

#include "events/EventDispatcher.h"
#include "events/KeyEvent.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

class RoleSelectScreenTest : public FrontScreensFixture {
protected:
    PSRoleSelectScreen* screen() const { return LogicOf<PSRoleSelectScreen>(kLayoutRoleSelect); }
    engine::ImageWidget* Bitmap(const char* name) const {
        return Find<engine::ImageWidget>(kLayoutRoleSelect, name);
    }
    engine::ImageWidget* Left() const { return Bitmap("Image_role_1"); }
    engine::ImageWidget* Centre() const { return Bitmap("Image_role_3"); }
    engine::ImageWidget* Right() const { return Bitmap("Image_role_2"); }
    // Patient selection entered and opened.
    void Enter() {
        manager()->GoToRoleSelectScreen();
        step(20);
        host_calls.clear();
        audio->clearCalls();
    }
    static std::string CheckImg(int patient) { return "role_" + std::to_string(patient + 1) + "_check.png"; }
    void TapArrow(const char* name) { Tap(WorldOf(Bitmap(name))); }
    // A turn and the frames until it has ended.
    void TurnSettles() { advance(0.6f); }
    // The carousel as the player sees it: left, centre and right pictures.
    std::vector<std::string> Pictures() const {
        return {Left()->getTextureFile(), Centre()->getTextureFile(), Right()->getTextureFile()};
    }
    std::vector<std::string> PicturesFor(int centre) const {
        return {CheckImg((centre + 5) % 6), CheckImg(centre), CheckImg((centre + 1) % 6)};
    }
};

TEST_F(RoleSelectScreenTest, FirstVisitStartsAtPatientZeroWithGreySmallNeighbours) {
    Enter();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient0);
    EXPECT_EQ(screen()->pre_role_type(), kRolePatient5);
    EXPECT_EQ(screen()->next_role_type(), kRolePatient1);
    EXPECT_EQ(Pictures(), PicturesFor(0));
    for (engine::ImageWidget* side : {Left(), Right()}) {
        EXPECT_FLOAT_EQ(side->getScale(), 0.7f);
        EXPECT_EQ(side->getColor(), engine::Color3B(128, 128, 128));
    }
    EXPECT_FLOAT_EQ(Centre()->getScale(), 1.0f);
    EXPECT_EQ(Centre()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(Centre()->isTouchEnabled());
    // Fitted to the 640 × 1066 design area: centred panels, the home button kept at the top left.
    EXPECT_EQ(Find<engine::Panel>(kLayoutRoleSelect, "Panel_menu")->getPosition(), Vec2(320, 533));
    EXPECT_EQ(Bitmap("Image_bg")->getPosition(), Vec2(320, 533));
    EXPECT_EQ(Find<engine::Button>(kLayoutRoleSelect, "Button_home_page")->getPosition(), Vec2(70, 996));
    EXPECT_EQ(Bitmap("Image_arrow_left")->getTag(), 0);
    EXPECT_EQ(Bitmap("Image_arrow_right")->getTag(), 1);
    // Opening hid the banner.
    manager()->GoToHomePageScreen();
    step(20);
    host_calls.clear();
    manager()->GoToRoleSelectScreen();
    step(20);
    EXPECT_NE(std::find(host_calls.begin(), host_calls.end(), "hideBannerAD"), host_calls.end());
}

TEST_F(RoleSelectScreenTest, ArrowsTurnTheCarouselBothWaysAndWrapAroundTheSix) {
    Enter();
    const Vec2 left_arrow = Bitmap("Image_arrow_left")->getPosition();
    const Vec2 right_arrow = Bitmap("Image_arrow_right")->getPosition();
    const std::vector<Vec2> homes = {Left()->getPosition(), Centre()->getPosition(), Right()->getPosition()};
    // The left arrow brings the next patient to the centre: 1, 2, ..., 5, then 0 again.
    for (int turn = 1; turn <= 6; ++turn) {
        TapArrow("Image_arrow_left");
        TurnSettles();
        EXPECT_EQ(screen()->cur_role_type(), turn % 6) << turn;
        EXPECT_EQ(Pictures(), PicturesFor(turn % 6)) << turn;
    }
    // The right arrow the previous one: 5, 4, ...
    for (int turn = 1; turn <= 7; ++turn) {
        TapArrow("Image_arrow_right");
        TurnSettles();
        EXPECT_EQ(screen()->cur_role_type(), (6 - turn % 6) % 6) << turn;
    }
    EXPECT_EQ(SoundsOf("sound/android/button.ogg"), 13);
    // After every turn the images are back at their own slots and the arrows where they started.
    EXPECT_EQ(Left()->getPosition(), homes[0]);
    EXPECT_EQ(Centre()->getPosition(), homes[1]);
    EXPECT_EQ(Right()->getPosition(), homes[2]);
    EXPECT_EQ(Bitmap("Image_arrow_left")->getPosition(), left_arrow);
    EXPECT_EQ(Bitmap("Image_arrow_right")->getPosition(), right_arrow);
    EXPECT_FALSE(screen()->is_busy());
}

TEST_F(RoleSelectScreenTest, ATurnMovesTheImagesTowardsTheirNewSlotsAndIgnoresInputUntilItEnds) {
    Enter();
    const Vec2 left_home = Left()->getPosition();
    const Vec2 centre_home = Centre()->getPosition();
    const Vec2 right_home = Right()->getPosition();
    TapArrow("Image_arrow_left");
    EXPECT_TRUE(screen()->is_busy());
    // Half-way: the centre image heads for the left slot, the right one for the centre, growing.
    advance(0.25f);
    EXPECT_LT(Centre()->getPosition().x, centre_home.x - 50);
    EXPECT_LT(Right()->getPosition().x, right_home.x - 50);
    EXPECT_GT(Right()->getScale(), 0.7f);
    EXPECT_LT(Left()->getPosition().x, left_home.x);
    // Arrows, swipes and taps during the turn change nothing.
    TapArrow("Image_arrow_left");
    TapArrow("Image_arrow_right");
    Drag({WorldOf(Centre()), WorldOf(Centre()) + Vec2(-150, 0)});
    advance(0.1f);
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient1);
    EXPECT_EQ(SoundsOf("sound/android/button.ogg"), 1);
    EXPECT_EQ(SoundsOf("sound/android/select_role.ogg"), 0);
    TurnSettles();
    EXPECT_FALSE(screen()->is_busy());
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient1);
    // Once it has ended, the arrows act again.
    TapArrow("Image_arrow_left");
    TurnSettles();
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient2);
}

TEST_F(RoleSelectScreenTest, SwipingOnTheCentrePatientTurnsBeyondAHundredPoints) {
    Enter();
    const Vec2 start = WorldOf(Centre());
    struct Case {
        float dx;
        int centre; // after the swipe, starting from patient 0
    };
    for (const Case& c : {Case{-100, 0}, Case{100, 0}, Case{-101, 1}, Case{101, 5}}) {
        ASSERT_EQ(screen()->cur_role_type(), kRolePatient0);
        // The finger leaves the picture upwards before it lifts: a release on the picture would choose.
        Drag({start, start + Vec2(c.dx / 2, 0), start + Vec2(c.dx, 0), start + Vec2(c.dx, 300)});
        TurnSettles();
        EXPECT_EQ(screen()->cur_role_type(), c.centre) << c.dx;
        if (c.centre != 0) {
            // Back to patient 0 for the next case.
            TapArrow(c.centre == 1 ? "Image_arrow_right" : "Image_arrow_left");
            TurnSettles();
        }
    }
    // A swipe is no choice.
    EXPECT_EQ(SoundsOf("sound/android/select_role.ogg"), 0);
}

TEST_F(RoleSelectScreenTest, SwipingOnThePanelTurnsAndAFingerHeldFarAwayTurnsAgainAfterTheTurn) {
    Enter();
    TapArrow("Image_arrow_left");
    TurnSettles();
    ASSERT_EQ(screen()->cur_role_type(), kRolePatient1);
    // The side patients take no touches after a turn: a drag on the left one is a swipe on the panel.
    EXPECT_FALSE(Left()->isTouchEnabled());
    const Vec2 on_left = WorldOf(Left());
    Drag({on_left, on_left + Vec2(60, 0), on_left + Vec2(130, 0)});
    TurnSettles();
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient0);

    // The strip of the panel below the patients: a finger held 150 to the left turns once per turn.
    auto* panel = Find<engine::Panel>(kLayoutRoleSelect, "Panel_roles");
    const Vec2 strip = panel->toWorld(Vec2(320, 8));
    input.down(0, strip);
    step();
    input.move(0, strip + Vec2(-150, 0));
    step();
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient1);
    TurnSettles();
    input.move(0, strip + Vec2(-151, 0));
    step();
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient2);
    input.up(0, strip + Vec2(-151, 0));
    TurnSettles();
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient2);
}

TEST_F(RoleSelectScreenTest, ChoosingPlaysTheEffectWaitsOnTheLogoScreenAndOpensTheGameWithThePatient) {
    Enter();
    TapArrow("Image_arrow_left");
    TurnSettles();
    TapArrow("Image_arrow_left");
    TurnSettles();
    ASSERT_EQ(screen()->cur_role_type(), kRolePatient2);
    audio->clearCalls();
    ASSERT_EQ(PSRuntimeInfo::SharedRuntimeInfo()->current_role(), nullptr);

    Tap(WorldOf(Centre()));
    // The choice: its sound, the chosen picture, the effect on the centre patient, no more input.
    EXPECT_TRUE(screen()->is_busy());
    EXPECT_EQ(SoundsOf("sound/android/select_role.ogg"), 1);
    EXPECT_EQ(Centre()->getTextureFile(), "role_3_uncheck.png");
    EXPECT_FALSE(Centre()->isTouchEnabled());
    EXPECT_FALSE(manager()->IsBackKeyEnable());
    auto* effect =
        dynamic_cast<engine::Skeleton*>(Centre()->getChildByTag(PSRoleSelectScreen::kChoiceEffectTag));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), 1000);
    EXPECT_TRUE(effect->isVisible());
    EXPECT_EQ(effect->getPlayer()->getCurrentMovementName(), "choose_burst");
    EXPECT_FLOAT_EQ(Centre()->getScale(), 1.2f);
    // Neither the arrows nor the back key lead anywhere now.
    TapArrow("Image_arrow_left");
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient2);
    engine::KeyEvent back(engine::KeyEvent::KeyCode::KEY_BACK, false);
    engine::Stage::getInstance()->getEventDispatcher()->dispatchEvent(&back);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);

    // The arrows fade away; the neighbours shrink and pale; the chosen one bounces back to size.
    advance(0.9f);
    EXPECT_EQ(Bitmap("Image_arrow_left")->getOpacity(), 0);
    EXPECT_EQ(Bitmap("Image_arrow_right")->getOpacity(), 0);
    EXPECT_NEAR(Left()->getScale(), 0.2f, 1e-3f);
    EXPECT_EQ(Right()->getOpacity(), 128);
    EXPECT_NEAR(Centre()->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);

    // One second after the choice: the logo screen as the waiting screen.
    advance(0.2f);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenLogo);
    EXPECT_EQ(PSRuntimeInfo::SharedRuntimeInfo()->current_role(), nullptr);

    // About 5.2 s after the switch (0.5 s, then the waiting job's 0.5 s and 14 steps of 0.3 s) the game.
    advance(4.8f);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenLogo);
    advance(0.4f);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame);
    PSRoleInfo* current = PSRuntimeInfo::SharedRuntimeInfo()->current_role();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, PSUserInfo::SharedUserInfo()->GetRoleList()->role(kRolePatient2));
}

TEST_F(RoleSelectScreenTest, TheNextVisitStartsAtThePatientTreatedLastWithTheCarouselRestored) {
    Enter();
    TapArrow("Image_arrow_right");
    TurnSettles();
    ASSERT_EQ(screen()->cur_role_type(), kRolePatient5);
    Tap(WorldOf(Centre()));
    advance(7.0f);
    ASSERT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame);

    Enter();
    EXPECT_EQ(screen()->cur_role_type(), kRolePatient5);
    EXPECT_EQ(Pictures(), PicturesFor(5));
    EXPECT_FALSE(screen()->is_busy());
    for (const char* arrow : {"Image_arrow_left", "Image_arrow_right"}) {
        EXPECT_EQ(Bitmap(arrow)->getOpacity(), 255) << arrow;
    }
    EXPECT_FLOAT_EQ(Left()->getScale(), 0.7f);
    EXPECT_EQ(Right()->getOpacity(), 255);
    EXPECT_TRUE(Centre()->isTouchEnabled());

    // Choosing again reuses the choice effect's node.
    Tap(WorldOf(Centre()));
    int effects = 0;
    for (engine::Node* child : Centre()->getChildren()) {
        effects += child->getTag() == PSRoleSelectScreen::kChoiceEffectTag ? 1 : 0;
    }
    EXPECT_EQ(effects, 1);
}

TEST_F(RoleSelectScreenTest, TheHomeButtonLeadsHomeOnRelease) {
    Enter();
    auto* home = Find<engine::Button>(kLayoutRoleSelect, "Button_home_page");
    const Vec2 at = WorldOf(home);
    input.down(0, at);
    step();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);
    input.up(0, at);
    step();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
    EXPECT_EQ(SoundsOf("sound/android/button.ogg"), 1);
    EXPECT_NE(std::find(host_calls.begin(), host_calls.end(), "hideNativeAd"), host_calls.end());
}

} // namespace

// The game menu and its two machines on the shipped game, driven by fingers on the real widgets: the
// lamp opening the first page, the guard that lets only the finger holding a tool drive it, the item
// machine's typical sequences with the shipped tools and ailments (contact, parked, shaken, carried), a
// cured held-hit ailment staying gone, every page of every patient cleared with its arrow and its
// celebration, the endoscope reaching the throat, the magnifier's limits and sound, the drawing menu and
// the drawing state, and a replay bringing every ailment back.
#include "ShippedPlayFixture.h"

#include "Custom/GraphicsBoard.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/PSRoleInfo.h"
#include "PSData/PSSoundMapping.h"
#include "PSData/StaticRole.h"

#include "core/Stage.h"
#include "events/EventDispatcher.h"
#include "events/TiltEvent.h"
#include "particles/ParticleEmitter.h"
#include "scene/ShapeNode.h"
#include "scene/Sprite.h"
#include "scene/StencilClip.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "system/Device.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kMoveSound = "sound/android/effect-toushijing-move.ogg";

class GameMenuTest : public ShippedPlayFixture {
protected:
    void SetUp() override {
        ShippedPlayFixture::SetUp();
        item_fsm()->set_switch_observer([this](int, int to) { item_path.push_back(to); });
    }

    // The tray turned to the next page, as the right arrow does.
    void NextPage() {
        game_fsm()->HandleEvent(kGameEventArrowRightClick);
        Play(0.7f);
    }
    void Shake() {
        for (double y : {0.0, 1.0}) {
            engine::Acceleration sample;
            sample.y = y;
            engine::TiltEvent event(sample);
            engine::Stage::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        }
    }
    // Runs until the ailment rests again (idle, action or gone after its hit), at most `seconds`.
    void PlayUntilSettled(int ailment_type, float seconds = 3.0f) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Play(kFrame);
            if (ailment(ailment_type)->state_id() != GameMonsterWidget::kStateHit) {
                return;
            }
        }
    }
    bool Gone(int ailment_type) const {
        return ailment(ailment_type)->IsMonsterDeath() &&
               ailment(ailment_type)->state_id() == GameMonsterWidget::kStateGone;
    }
    bool Shown(const engine::Node* node) const { return node && node->isVisible(); }
    bool Ever(int state) const {
        return std::find(item_path.begin(), item_path.end(), state) != item_path.end();
    }

    std::vector<int> item_path;
};

TEST_F(GameMenuTest, TheLampOpensTheFirstPageHalfASecondAfterItIsTouched) {
    ASSERT_EQ(game_state(), kGameStateOuterMenuReady);
    EXPECT_EQ(loading_errors, "");
    EXPECT_FALSE(Shown(menu()->items_out_panel()));
    fingers.down(0, Centre(menu()->light_off_image()));
    EXPECT_FALSE(Shown(menu()->light_off_image()));
    EXPECT_TRUE(Shown(menu()->light_on_image()));
    EXPECT_TRUE(Shown(menu()->items_out_panel()));
    fingers.up(0, Centre(menu()->light_off_image()));
    Play(0.45f);
    EXPECT_EQ(game_state(), kGameStateOuterMenuReady);
    Play(0.1f);
    EXPECT_EQ(game_state(), kGameStateOuterMenu1);
    Play(0.6f);
    EXPECT_EQ(menu()->items_out_panel()->getPosition(), engine::Vec2(0, 80));
    EXPECT_TRUE(tool(kItemWaterSprayer)->IsInitialPos());
    EXPECT_TRUE(tool(kItemWaterSucker)->IsInitialPos());
    // No page is done and no arrow shows yet.
    EXPECT_FALSE(Shown(menu()->arrow_right_btn()));
    EXPECT_FALSE(Shown(menu()->arrow_left_btn()));
}

TEST_F(GameMenuTest, ASecondFingerOnAnotherToolSendsNothingAndTheHeldToolStaysInTheHand) {
    LampOn();
    GameItemWidget* spray = tool(kItemSprayPot);
    GameItemWidget* lotion = tool(kItemCoatingLotion);
    const engine::Vec2 lotion_home = lotion->image()->getPosition();
    fingers.down(0, Centre(spray->image()));
    ASSERT_EQ(menu()->touched_item_tag(), kItemSprayPot);
    ASSERT_EQ(menu()->current_item(), spray);
    // A second finger goes down, drags and lifts on another tool.
    const engine::Vec2 other = Centre(lotion->image());
    fingers.down(1, other);
    fingers.move(1, other + engine::Vec2(0, 200));
    fingers.up(1, other + engine::Vec2(0, 200));
    Play(0.6f);
    EXPECT_EQ(menu()->touched_item_tag(), kItemSprayPot);
    EXPECT_EQ(menu()->current_item(), spray);
    EXPECT_EQ(lotion->image()->getPosition(), lotion_home);
    EXPECT_FALSE(spray->is_idle()) << "lifting the other finger sent the held tool home";
    // The first finger still drives its tool, and lifting it sends the tool home.
    fingers.move(0, Centre(spray->image()) + engine::Vec2(-150, 50));
    EXPECT_FALSE(spray->IsInitialPos());
    fingers.up(0, Centre(spray->image()));
    Play(0.7f);
    EXPECT_TRUE(spray->IsInitialPos());
    EXPECT_EQ(menu()->touched_item_tag(), -1);
    EXPECT_EQ(item_state(), kItemStateControl);
}

// A finger holding a tool when the level ends (a second finger answered the back key's question) never
// lifts on it: the next level, and a visit of the game screen after it, start with no tool held.
TEST_F(GameMenuTest, AToolHeldWhenTheLevelEndsLeavesEveryToolFreeForTheNext) {
    for (const bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "screen left");
        LampOn();
        fingers.down(0, Centre(tool(kItemSprayPot)->image()));
        ASSERT_EQ(menu()->touched_item_tag(), kItemSprayPot);
        if (replay) {
            game_fsm()->HandleEvent(kGameEventGameReplay);
        } else {
            menu()->Close();
        }
        Play(0.2f);
        EXPECT_EQ(menu()->touched_item_tag(), -1);
        menu()->GameReset();
        game_fsm()->GoState(kStateIdMachine, kGameStateReset);
        Play(0.2f);
        LampOn();
        fingers.down(1, Centre(tool(kItemCoatingLotion)->image()));
        EXPECT_EQ(menu()->touched_item_tag(), kItemCoatingLotion);
        EXPECT_EQ(menu()->current_item(), tool(kItemCoatingLotion));
        fingers.cancelAll();
        Play(0.7f);
    }
}

// The page tools are asked for by type; the endoscopes belong to the flow and are no page's.
TEST_F(GameMenuTest, AskingForAToolAboveTheInnerPageIsAnAssertion) {
    testing_support::LogCapture log;
    EXPECT_EQ(menu()->item(kItemUniversalSuckerIn), tool(kItemUniversalSuckerIn));
    EXPECT_EQ(log.errorCount(), 0);
    menu()->item(kItemEndoscope);
    menu()->item(kItemEndoscopeAlt);
    // The same failed assertion is told once.
    EXPECT_EQ(log.count("not a tool of a page"), 1);
    EXPECT_EQ(menu()->item(static_cast<EGameItemType>(kGameItemTypeCount)), nullptr);
}

TEST_F(GameMenuTest, AContactToolWorksOnTouchAndGoesHomeAfterTheHit) {
    // The spray pot's list holds 5 and 8.
    LampOn();
    Drag(kItemSprayPot, kMonsterBadBreath);
    EXPECT_EQ(item_state(), kItemStateTrigger);
    Play(2.0f);
    EXPECT_TRUE(Gone(kMonsterBadBreath));
    EXPECT_EQ(item_state(), kItemStateControl);
    Play(0.6f);
    EXPECT_TRUE(tool(kItemSprayPot)->IsInitialPos())
        << "8 sends the tool home while the finger is still down";
    fingers.up(0, Centre(tool(kItemSprayPot)->image()));
    Play(0.6f);
    EXPECT_EQ(menu()->touched_item_tag(), -1);
}

TEST_F(GameMenuTest, AHeldHitToolStaysInTheHandAndTheAilmentItCuredStaysGoneWhenItIsLetGo) {
    // The coating lotion's list holds 5 and 9; the coating is a held-hit ailment that reveals a crack.
    LampOn();
    const engine::Vec2 aim = Drag(kItemCoatingLotion, kMonsterCoating);
    EXPECT_EQ(item_state(), kItemStateTrigger);
    Play(3.0f);
    ASSERT_TRUE(Gone(kMonsterCoating));
    EXPECT_EQ(item_state(), kItemStateControl);
    EXPECT_FALSE(tool(kItemCoatingLotion)->IsInitialPos()) << "9 keeps the tool in the hand";
    fingers.up(0, aim);
    Play(1.0f);
    EXPECT_TRUE(tool(kItemCoatingLotion)->IsInitialPos());
    // Let go, the cured coating neither comes back to idle nor shows.
    EXPECT_EQ(ailment(kMonsterCoating)->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_FALSE(Shown(ailment(kMonsterCoating)->image()));
    EXPECT_FALSE(Shown(ailment(kMonsterCoating)->animation_node()));
    EXPECT_TRUE(tool(kItemCoatingLotion)->IsClearMonsterComplete());
    EXPECT_TRUE(ailment(kMonsterCrack1)->IsMonsterActive());
}

TEST_F(GameMenuTest, AParkedToolTakesOneTapPerHitAndGoesHomeWhenTheAilmentIsCured) {
    // The lotion's list holds 4 and 10; the tilted crack takes two hits.
    const int crack = kMonsterCrack3;
    LampOn();
    NextPage();
    ASSERT_EQ(game_state(), kGameStateOuterMenu2);
    const engine::Vec2 aim = Drag(kItemLotion, crack);
    Play(0.8f);
    EXPECT_EQ(item_state(), kItemStateOperation);
    fingers.up(0, aim);
    EXPECT_EQ(menu()->touched_item_tag(), -1);
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        EXPECT_EQ(ailment(crack)->monster_info()->trigger_count(), 3 - hit);
        Tap(tool(kItemLotion)->image());
        Play(kFrame);
        EXPECT_EQ(item_state(), kItemStateTrigger);
        Play(1.5f);
    }
    EXPECT_TRUE(Gone(crack));
    EXPECT_EQ(item_state(), kItemStateControl);
    Play(0.6f);
    EXPECT_TRUE(tool(kItemLotion)->IsInitialPos());
    // Parked twice: after the glide and again after the first hit.
    EXPECT_EQ(std::count(item_path.begin(), item_path.end(), kItemStateOperation), 2);
}

TEST_F(GameMenuTest, AParkedToolThatHandlesShakingIsTriggeredByAShakeWithTheAccelerometerOnOnlyWhileParked) {
    // The mist spray's list holds 4, 16 and 10; the blister takes two hits.
    LampOn();
    NextPage();
    const engine::Vec2 aim = Drag(kItemMistSpray, kMonsterBlister1);
    Play(0.8f);
    ASSERT_EQ(item_state(), kItemStateOperation);
    fingers.up(0, aim);
    EXPECT_TRUE(engine::Device::isTiltEnabled());
    ASSERT_NE(menu()->acc_listener(), nullptr);
    Shake();
    Play(kFrame);
    EXPECT_EQ(item_state(), kItemStateTrigger);
    EXPECT_EQ(menu()->acc_listener(), nullptr);
    Play(1.5f);
    ASSERT_EQ(item_state(), kItemStateOperation);
    EXPECT_FALSE(ailment(kMonsterBlister1)->IsMonsterDeath());
    Shake();
    Play(2.0f);
    EXPECT_TRUE(Gone(kMonsterBlister1));
    EXPECT_EQ(item_state(), kItemStateControl);
    EXPECT_FALSE(engine::Device::isTiltEnabled());
    EXPECT_EQ(menu()->acc_listener(), nullptr);
    // A tool whose list lacks 16 leaves the accelerometer off when it parks.
    Drag(kItemLotion, kMonsterCrack2);
    Play(0.8f);
    EXPECT_EQ(item_state(), kItemStateOperation);
    EXPECT_FALSE(engine::Device::isTiltEnabled());
}

TEST_F(GameMenuTest, ACarryingToolTakesTheAilmentAwayWhenLetGoAndGoesHome) {
    // The outer sucker's list holds 5, 6, 15 and 8.
    LampOn();
    GameItemWidget* sucker = tool(kItemUniversalSuckerOut);
    const engine::Vec2 aim = Drag(kItemUniversalSuckerOut, kMonsterResidueOut1);
    Play(1.0f);
    ASSERT_EQ(item_state(), kItemStateDragTarget);
    // It shows the ailment it holds on its tip, and follows the finger.
    EXPECT_FALSE(Shown(ailment(kMonsterResidueOut1)->animation_node()));
    fingers.move(0, aim + engine::Vec2(30, 0));
    fingers.up(0, aim + engine::Vec2(30, 0));
    Play(kFrame);
    EXPECT_EQ(item_state(), kItemStateDragTarget);
    // Down 300 below its tray place, where the hit starts, then home.
    float lowest = sucker->image()->getPositionY();
    for (int frame = 0; frame < 120; ++frame) {
        Play(kFrame);
        lowest = std::min(lowest, sucker->image()->getPositionY());
    }
    EXPECT_NEAR(lowest, sucker->initial_position().y - 300.0f, 1.0f);
    EXPECT_TRUE(Gone(kMonsterResidueOut1));
    EXPECT_EQ(item_state(), kItemStateControl);
    EXPECT_TRUE(sucker->IsInitialPos());
}

TEST_F(GameMenuTest, ACarryingToolLetGoBeforeItsPlayMovementEndsLeavesTheAilmentOnShow) {
    LampOn();
    const engine::Vec2 aim = Drag(kItemUniversalSuckerOut, kMonsterResidueOut1);
    Play(0.2f);
    fingers.up(0, aim);
    Play(1.5f);
    EXPECT_EQ(item_state(), kItemStateControl);
    EXPECT_FALSE(ailment(kMonsterResidueOut1)->IsMonsterDeath());
    EXPECT_TRUE(Shown(ailment(kMonsterResidueOut1)->animation_node()) ||
                Shown(ailment(kMonsterResidueOut1)->image()));
}

// Every ailment of every page of every patient, cured by the tools its page offers, clears the page (its
// arrow opens, the page's tools celebrate); a replay then brings every ailment back.
TEST_F(GameMenuTest, EveryPageOfEveryPatientClearsAndAReplayBringsEveryAilmentBack) {
    struct Page {
        int state;
        PSGameMenu::EPage page;
        // Tool, ailment, in an order in which each ailment is on show when its turn comes.
        std::vector<std::pair<int, int>> cures;
    };
    const std::vector<Page> pages = {
        {kGameStateOuterMenu1, PSGameMenu::kPageOuter1, {{0, 10}, {1, 12}, {2, 1}, {3, 0}, {4, 9}}},
        {kGameStateOuterMenu2,
         PSGameMenu::kPageOuter2,
         {{5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {6, 2}, {6, 3}}},
        {kGameStateOuterMenu3,
         PSGameMenu::kPageOuter3,
         {{7, 19}, {7, 20}, {8, 17}, {8, 18}, {9, 13}, {9, 14}, {10, 15}, {10, 16}}},
        {kGameStateInnerMenu,
         PSGameMenu::kPageInner,
         {{14, 21},
          {14, 22},
          {14, 23},
          {11, 24},
          {11, 25},
          {12, 26},
          {12, 27},
          {13, 28},
          {13, 29},
          {13, 30}}},
    };
    StartWithSound(true);
    for (int patient = 0; patient < kGameRoleTypeCount; ++patient) {
        SCOPED_TRACE("patient " + std::to_string(patient));
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(static_cast<EGameRoleType>(patient));
        // The level-complete overlay's replay: the level starts again for the chosen patient.
        game_fsm()->HandleEvent(kGameEventGameReplay);
        Play(0.2f);
        ASSERT_EQ(game_state(), kGameStateOuterMenuReady);
        for (int type = 0; type < kGameMonsterTypeCount; ++type) {
            ASSERT_FALSE(ailment(type)->IsMonsterDeath()) << "ailment " << type;
        }
        LampOn();
        ASSERT_EQ(game_state(), kGameStateOuterMenu1);
        for (const Page& page : pages) {
            SCOPED_TRACE("page " + std::to_string(page.page + 1));
            if (page.state == kGameStateInnerMenu) {
                game_fsm()->GoState(kStateIdMachine, kGameStateInnerMenu);
                Play(0.8f);
            } else if (page.state != kGameStateOuterMenu1) {
                NextPage();
            }
            ASSERT_EQ(game_state(), page.state);
            const std::size_t celebrations = Plays("sound/android/menu_complete.ogg").size();
            for (const auto& [tool_type, ailment_type] : page.cures) {
                ASSERT_FALSE(menu()->page_cleared(page.page)) << "before ailment " << ailment_type;
                // An ailment revealed by one cured before it first grows in.
                for (float t = 0.0f; t < 3.0f && !ailment(ailment_type)->IsMonsterActive(); t += kFrame) {
                    Play(kFrame);
                }
                for (int hit = 0; hit < 4 && !Gone(ailment_type); ++hit) {
                    Hit(tool_type, ailment_type);
                    PlayUntilSettled(ailment_type);
                }
                ASSERT_TRUE(Gone(ailment_type)) << "ailment " << ailment_type;
            }
            EXPECT_TRUE(menu()->page_cleared(page.page));
            engine::Button* arrow =
                page.page == PSGameMenu::kPageInner ? menu()->arrow_left_btn() : menu()->arrow_right_btn();
            EXPECT_TRUE(Shown(arrow) && arrow->isEnabled());
            EXPECT_GT(Plays("sound/android/menu_complete.ogg").size(), celebrations);
            auto* celebration = dynamic_cast<engine::Skeleton*>(
                RootOf(kLayoutGameMenu)->getChildByTag(PSGameMenu::kCelebrationTag));
            ASSERT_NE(celebration, nullptr);
            EXPECT_EQ(celebration->getPlayer()->getCurrentMovementName(), "page_done");
        }
    }
}

TEST_F(GameMenuTest, EachToolShowsItsOwnTipAndOnlyTheSprayersTouchSoundLoopsUntilItIsLetGo) {
    StartWithSound(true);
    LampOn();
    for (int type = kItemWaterSprayer; type <= kItemUniversalSuckerOut; ++type) {
        SCOPED_TRACE("tool " + std::to_string(type));
        const StaticItem* row = tool(type)->item_info()->static_item();
        const std::string touch =
            PSSoundMapping::getSoundPath(static_cast<PS_RES_SOUND_ID>(row->sound_ids()[0]));
        const std::size_t touches = Plays(touch).size();
        fingers.down(0, Centre(tool(type)->image()));
        EXPECT_TRUE(Shown(menu()->tips_image()));
        EXPECT_EQ(menu()->tips_image()->getTextureFile(), row->tips());
        ASSERT_EQ(Plays(touch).size(), touches + 1);
        EXPECT_EQ(Plays(touch).back().loop, type == kItemWaterSprayer);
        const std::size_t ends = Plays("sound/android/item-huasa-end.ogg").size();
        const std::size_t stops =
            audio->callsOf(engine::RecordingAudioBackend::Call::Kind::StopEffect).size();
        fingers.up(0, Centre(tool(type)->image()));
        Play(0.7f);
        // Back home: the touch sound stopped; the sprayer's end sound after it.
        EXPECT_EQ(audio->callsOf(engine::RecordingAudioBackend::Call::Kind::StopEffect).size(), stops + 1);
        EXPECT_EQ(Plays("sound/android/item-huasa-end.ogg").size(),
                  ends + (type == kItemWaterSprayer ? 1 : 0));
    }
}

TEST_F(GameMenuTest, AContactToolMovedOffItsAilmentStopsItsWork) {
    LampOn();
    // The lotion on the coating, a held hit.
    const engine::Vec2 aim = Drag(kItemCoatingLotion, 1);
    // Its play movement first, then the hit.
    for (float t = 0.0f; t < 3.0f && ailment(1)->state_id() != GameMonsterWidget::kStateHit; t += kFrame) {
        Play(kFrame);
    }
    Play(0.2f);
    ASSERT_EQ(ailment(1)->state_id(), GameMonsterWidget::kStateHit);
    const int hits_left = ailment(1)->monster_info()->trigger_count();
    fingers.move(0, aim + engine::Vec2(0, 250));
    Play(2 * kFrame);
    EXPECT_EQ(ailment(1)->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_EQ(tool(kItemCoatingLotion)->target_monster(), 1);
    // Held away, the lotion does no more work on it.
    Play(2.0f);
    EXPECT_EQ(ailment(1)->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_EQ(ailment(1)->monster_info()->trigger_count(), hits_left);
    fingers.up(0, aim + engine::Vec2(0, 250));
    Play(0.7f);
}

TEST_F(GameMenuTest, AToolWhoseAilmentsAreAllCuredPopsItsBadge) {
    LampOn();
    GameItemWidget* spray = tool(kItemSprayPot);
    ASSERT_NE(spray->complete_tag(), nullptr);
    EXPECT_FALSE(Shown(spray->complete_tag()));
    for (int hit = 0; hit < 4 && !Gone(0); ++hit) {
        Hit(kItemSprayPot, 0);
        PlayUntilSettled(0);
    }
    ASSERT_TRUE(Gone(0));
    EXPECT_TRUE(Shown(spray->complete_tag()));
    // It pops: up past its size, back below it, and settles at it.
    float largest = 0.0f;
    for (float t = 0.0f; t < 1.2f; t += kFrame) {
        Play(kFrame);
        largest = std::max(largest, spray->complete_tag()->getScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(spray->complete_tag()->getScale(), 1.0f);
}

TEST_F(GameMenuTest, TheClearedInnerPagesLeftArrowLeadsToTheEndoscopeStageWhoseRightArrowEndsTheLevel) {
    LampOn();
    game_fsm()->GoState(kStateIdMachine, kGameStateInnerMenu);
    Play(0.8f);
    const std::vector<std::pair<int, int>> cures = {{14, 21}, {14, 22}, {14, 23}, {11, 24}, {11, 25},
                                                    {12, 26}, {12, 27}, {13, 28}, {13, 29}, {13, 30}};
    for (const auto& [tool_type, ailment_type] : cures) {
        for (int hit = 0; hit < 4 && !Gone(ailment_type); ++hit) {
            Hit(tool_type, ailment_type);
            PlayUntilSettled(ailment_type);
        }
    }
    ASSERT_TRUE(menu()->page_cleared(PSGameMenu::kPageInner));
    Play(0.3f);
    ASSERT_TRUE(Shown(menu()->arrow_left_btn()) && menu()->arrow_left_btn()->isEnabled());
    Tap(menu()->arrow_left_btn());
    Play(0.7f);
    EXPECT_EQ(game_state(), kGameStateInnerMenuReady);
    ASSERT_TRUE(Shown(menu()->arrow_right_btn()));
    Tap(menu()->arrow_right_btn());
    Play(0.5f);
    auto* pass = LogicOf<PSGamePass>(kLayoutGamePass);
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->IsOnGamePass());
}

// A new level puts every ailment back as it first stood, however the last one left it (sucked in,
// faded, moved, hidden, its animation showing).
TEST_F(GameMenuTest, ANewLevelPutsEveryAilmentBackAsItFirstStood) {
    const int still[] = {5, 13, 19, 24};
    std::map<int, engine::Vec2> home;
    for (int type : still) {
        engine::ImageWidget* picture = ailment(type)->image();
        home[type] = picture->getPosition();
        picture->setOpacity(0);
        picture->setScale(0.2f);
        picture->setPosition(home[type] + engine::Vec2(40, 40));
        picture->setVisible(false);
        if (engine::Skeleton* node = ailment(type)->animation_node()) {
            node->setVisible(true);
            node->setScale(0.3f);
            node->setOpacity(10);
        }
    }
    game_fsm()->HandleEvent(kGameEventGameReplay);
    for (int type : still) {
        SCOPED_TRACE("ailment " + std::to_string(type));
        engine::ImageWidget* picture = ailment(type)->image();
        EXPECT_EQ(picture->getOpacity(), 255);
        EXPECT_EQ(picture->getScale(), 1.0f);
        EXPECT_EQ(picture->getPosition(), home[type]);
        EXPECT_TRUE(picture->isVisible());
        if (engine::Skeleton* node = ailment(type)->animation_node()) {
            EXPECT_FALSE(node->isVisible());
            EXPECT_EQ(node->getScale(), 1.0f);
            EXPECT_EQ(node->getOpacity(), 255);
            EXPECT_EQ(node->getPosition(), home[type]);
        }
    }
}

TEST_F(GameMenuTest, EitherEndoscopeOnTheRaisedTongueOpensTheInnerPageTheFirstUnderTheMagnifier) {
    struct Case {
        int endoscope;
        int kind;
        // The first looks through the magnifier into the dark throat; the second lights the whole throat.
        bool magnifier;
    };
    for (const Case& c : {Case{kItemEndoscope, 0, true}, Case{kItemEndoscopeAlt, 1, false}}) {
        SCOPED_TRACE("endoscope " + std::to_string(c.endoscope));
        game_fsm()->GoState(kStateIdMachine, kGameStateInnerMenuReady);
        Play(0.7f);
        ASSERT_EQ(game_state(), kGameStateInnerMenuReady);
        GameItemWidget* endoscope = tool(c.endoscope);
        ASSERT_TRUE(Shown(endoscope->image()));
        // Over anything else it only follows the finger, with the move sound.
        const std::size_t moves = Plays(kMoveSound).size();
        fingers.down(0, Centre(endoscope->image()));
        fingers.move(0, Centre(endoscope->image()) + engine::Vec2(0, 20));
        fingers.move(0, Centre(endoscope->image()) + engine::Vec2(0, 10));
        EXPECT_EQ(game_state(), kGameStateInnerMenuReady);
        fingers.move(0, Aim(c.endoscope, kMonsterTongueUp));
        fingers.move(0, Aim(c.endoscope, kMonsterTongueUp));
        Play(kFrame);
        EXPECT_EQ(game_state(), kGameStateInnerMenu);
        EXPECT_EQ(menu()->endoscope_kind(), c.kind);
        EXPECT_EQ(menu()->touched_item_tag(), -1);
        EXPECT_GE(Plays(kMoveSound).size(), moves + 2);
        Play(0.7f);
        EXPECT_EQ(Shown(menu()->clipping_node()), c.magnifier);
        EXPECT_EQ(Shown(menu()->glass_image()), c.magnifier);
        EXPECT_TRUE(menu()->glass_hint_node()->isVisible());
        EXPECT_TRUE(Shown(menu()->items_in_panel()));
        EXPECT_FALSE(Shown(endoscope->image()));
        EXPECT_FALSE(Shown(menu()->arrow_left_btn()));
        fingers.up(0, Aim(c.endoscope, kMonsterTongueUp));
    }
}

TEST_F(GameMenuTest, EachVisitOfTheGameScreenGivesEachArrowOneCirclingSparkle) {
    for (int visit = 0; visit < 2; ++visit) {
        for (engine::Button* arrow : {menu()->arrow_left_btn(), menu()->arrow_right_btn()}) {
            int hints = 0;
            for (engine::Node* child : arrow->getChildren()) {
                hints += child->getTag() == PSGameMenu::kArrowHintTag ? 1 : 0;
            }
            EXPECT_EQ(hints, 1) << "visit " << visit;
            engine::Node* hint = arrow->getChildByTag(PSGameMenu::kArrowHintTag);
            ASSERT_NE(hint, nullptr);
            ASSERT_EQ(hint->getChildren().size(), 1u);
            EXPECT_NE(dynamic_cast<engine::ParticleEmitter*>(hint->getChildren()[0]), nullptr);
            // It goes round the arrow's centre, 50 points out.
            const engine::Vec2 centre(arrow->getContentSize().width / 2, arrow->getContentSize().height / 2);
            const engine::Vec2 before = hint->getPosition();
            Play(0.6f);
            EXPECT_NE(hint->getPosition(), before);
            EXPECT_NEAR(hint->getPosition().distance(centre), 50.0f, 15.0f);
        }
        game_fsm()->HandleEvent(kGameEventGameReplay);
        Play(0.2f);
    }
}

TEST_F(GameMenuTest, TheMagnifierStaysAboveItsStartHeightAndItsSoundPlaysAtMostEveryFifthOfASecond) {
    StartWithSound(true);
    game_fsm()->GoState(kStateIdMachine, kGameStateInnerMenu);
    Play(0.8f);
    engine::ImageWidget* glass = menu()->glass_image();
    const engine::Vec2 start = glass->getPosition();
    ASSERT_EQ(start, menu()->glass_start_position());
    const engine::Vec2 grab = Centre(glass) + engine::Vec2(10, 10);
    fingers.down(0, grab);
    EXPECT_FALSE(Shown(menu()->glass_hint_node()));
    fingers.move(0, grab + engine::Vec2(60, -120));
    EXPECT_EQ(glass->getPosition(), engine::Vec2(start.x + 60, start.y));
    EXPECT_EQ(menu()->glass_stencil()->getPosition(), Centre(glass));
    fingers.move(0, grab + engine::Vec2(40, 80));
    EXPECT_EQ(glass->getPosition(), start + engine::Vec2(40, 80));
    EXPECT_EQ(Plays(kMoveSound).size(), 1u) << "a second move within 0.2 s";
    Play(0.25f);
    fingers.move(0, grab + engine::Vec2(0, 100));
    EXPECT_EQ(Plays(kMoveSound).size(), 2u);
    fingers.up(0, grab + engine::Vec2(0, 100));
    EXPECT_FALSE(menu()->glass_sound_lock());
}

TEST_F(GameMenuTest, EachBrushChoiceDrawsALightColourWithEveryChannelFrom128To254) {
    std::srand(1);
    int lowest = 255;
    int highest = 0;
    for (int choice = 0; choice < 400; ++choice) {
        menu()->SelectBtnBrush();
        const engine::Color3B colour = menu()->board()->graphics_sprite()->getColor();
        for (int channel : {colour.r, colour.g, colour.b}) {
            lowest = std::min(lowest, channel);
            highest = std::max(highest, channel);
        }
    }
    EXPECT_EQ(lowest, 128);
    EXPECT_EQ(highest, 254);
}

TEST_F(GameMenuTest, TheDrawingMenuAndTheDrawingStateShowAndHideTheirPanels) {
    LampOn();
    Play(2.0f);
    ASSERT_TRUE(content()->IsTongueDownShow());
    // The level-complete overlay's photograph button.
    game_fsm()->GoState(kStateIdMachine, kGameStateDrawMenu);
    Play(kFrame);
    engine::Panel* root = RootOf(kLayoutGameMenu);
    auto* draw_button = Find<engine::Button>(kLayoutGameMenu, "Button_draw_menu");
    auto* camera = Find<engine::Button>(kLayoutGameMenu, "Button_camera");
    EXPECT_TRUE(Shown(draw_button));
    EXPECT_TRUE(Shown(camera));
    EXPECT_FALSE(Shown(menu()->arrow_right_btn()));
    auto* ring = dynamic_cast<engine::Skeleton*>(root->getChildByTag(PSGameMenu::kDrawMenuAnimationTag));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPlayer()->getCurrentMovementName(), "draw_menu_open");
    // The tongue choice names the tongue on show.
    EXPECT_TRUE(Shown(Find<engine::Node>(kLayoutGameMenu, "Image_change_tongue_down")));
    EXPECT_FALSE(Shown(Find<engine::Node>(kLayoutGameMenu, "Image_change_tongue_up")));
    Play(0.7f);
    EXPECT_TRUE(camera->isEnabled());
    EXPECT_GT(camera->getRunningActionCount(), 0u) << "the camera pulses";

    Tap(draw_button);
    Play(0.3f);
    EXPECT_EQ(game_state(), kGameStateDrawSth);
    EXPECT_TRUE(Shown(Find<engine::Node>(kLayoutGameMenu, "Panel_draw_menu")));
    EXPECT_TRUE(Shown(Find<engine::Node>(kLayoutGameMenu, "Image_brush_on")));
    EXPECT_TRUE(Shown(Find<engine::Node>(kLayoutGameMenu, "Image_eraser_off")));
    EXPECT_TRUE(Shown(Find<engine::Node>(kLayoutGameMenu, "Panel_draw_sth")));
    EXPECT_EQ(root->getChildByTag(PSGameMenu::kDrawMenuAnimationTag), nullptr);
    EXPECT_FALSE(camera->isEnabled());
    Play(0.4f);
    EXPECT_FALSE(Shown(camera));
    EXPECT_FALSE(Shown(Find<engine::Node>(kLayoutGameMenu, "Image_change_tongue_down")));

    Tap(Find<engine::Node>(kLayoutGameMenu, "Button_back"));
    Play(0.4f);
    EXPECT_EQ(game_state(), kGameStateDrawMenu);
    EXPECT_FALSE(Shown(Find<engine::Node>(kLayoutGameMenu, "Panel_draw_menu")));
    // The drawing stays on the tongue, under the menu's buttons, which still take their touches.
    EXPECT_TRUE(Shown(Find<engine::Node>(kLayoutGameMenu, "Panel_draw_sth")));
    Play(0.7f);
    Tap(Find<engine::Node>(kLayoutGameMenu, "Image_change_tongue_down"));
    Play(kFrame);
    EXPECT_TRUE(content()->IsTongueUpShow());
    Tap(draw_button);
    Play(0.3f);
    EXPECT_EQ(game_state(), kGameStateDrawSth);
}

} // namespace

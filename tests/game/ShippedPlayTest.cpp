// The treatment content as shipped: after the real loading screen has built the game content and the
// game menu on the shipped tables, layouts and skeletal files, every ailment and tool widget is bound to
// its row, picture and animation; and real hits of shipped tools on shipped ailments play the shipped
// hit movements, whose frame events count the hits, cure the ailment with its sparkle, sound and
// notification, and reveal the ailment underneath.
#include "ShippedPlayFixture.h"

#include "PSData/PSItemInfo.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/StaticItem.h"
#include "PSData/StaticMonster.h"
#include "PSScene/PSPlay/GameItemWidget.h"
#include "PSScene/PSPlay/GameMonsterWidget.h"
#include "PSScene/PSPlay/GameRoleWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGameMenu.h"
#include "PSScene/PSPlay/PSStringObject.h"

#include "core/Trace.h"
#include "events/NotificationCenter.h"
#include "scene/Sprite.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "support/LogCapture.h"
#include "support/StageTouches.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The target the notification observer is registered for.
struct Observer : engine::Ref {};

constexpr EGameItemHitProcessId kPlainHit = static_cast<EGameItemHitProcessId>(0);

class ShippedPlayTest : public ShippedPlayFixture {
protected:
    void SetUp() override {
        ShippedPlayFixture::SetUp();
        observer_ = engine::RefPtr<engine::Ref>(new Observer());
        observer_->release();
        engine::NotificationCenter::getInstance()->addObserver(
            observer_.get(),
            [this](engine::Ref* object) {
                auto* text = dynamic_cast<PSStringObject*>(object);
                completed.push_back(text ? text->text() : "?");
            },
            "MonsterComplete", nullptr);
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(observer_.get(), "MonsterComplete");
        ShippedPlayFixture::TearDown();
    }

    // A new game on the content, its ailments in their first states.
    void NewGame() {
        content()->RefreshData();
        menu()->RefreshData();
        Play(2 * kFrame);
    }
    int Played(const std::string& sound) const { return static_cast<int>(Plays(sound).size()); }

    engine::RefPtr<engine::Ref> observer_;
    std::vector<std::string> completed;
};

TEST_F(ShippedPlayTest, EveryAilmentAndToolIsBoundToItsRowItsPictureAndItsAnimation) {
    EXPECT_EQ(loading_errors, "");
    ASSERT_NE(content(), nullptr);
    ASSERT_NE(menu(), nullptr);
    for (int type = 0; type < kGameMonsterTypeCount; ++type) {
        GameMonsterWidget* widget = ailment(type);
        ASSERT_NE(widget->monster_info(), nullptr) << "ailment " << type;
        const StaticMonster* row = widget->monster_info()->static_monster();
        ASSERT_NE(row, nullptr) << "ailment " << type;
        EXPECT_EQ(row->class_id(), type + 1);
        EXPECT_GE(row->trigger_num(), 1) << "ailment " << type;
        ASSERT_NE(widget->image(), nullptr) << "ailment " << type;
        EXPECT_GT(widget->image()->getContentSize().width, 0.0f) << "ailment " << type << " has no picture";
        bool animated = false;
        for (int id : row->ani_ids()) {
            animated = animated || id != 0;
        }
        ASSERT_EQ(widget->animation_node() != nullptr, animated) << "ailment " << type;
        for (std::size_t kind = 0; animated && kind < row->ani_ids().size(); ++kind) {
            const int id = row->ani_ids()[kind];
            if (id != 0) {
                const PSAni* ani = PSAniTbl::SharedAniTbl()->ani(id);
                ASSERT_NE(ani, nullptr) << "ailment " << type << " animation " << id;
                EXPECT_GT(widget->animation_node()->getPlayer()->getMovementFrameCount(ani->ani_name()), 0)
                    << "ailment " << type << ": its node has no movement " << ani->ani_name();
            }
        }
    }
    for (int type = 0; type < kGameItemTypeCount; ++type) {
        GameItemWidget* widget = tool(type);
        ASSERT_NE(widget->item_info(), nullptr) << "tool " << type;
        const StaticItem* row = widget->item_info()->static_item();
        ASSERT_NE(row, nullptr) << "tool " << type;
        EXPECT_EQ(row->class_id(), type + 1);
        ASSERT_NE(widget->image(), nullptr) << "tool " << type;
        EXPECT_EQ(widget->image()->getTag(), type);
        EXPECT_EQ(widget->animation_node() != nullptr, !row->ani_ids().empty() && row->ani_ids()[0] != 0)
            << "tool " << type;
        if (row->ExistEventId(kItemEventRefreshAniBone)) {
            ASSERT_NE(widget->animation_node(), nullptr) << "tool " << type;
            EXPECT_NE(widget->animation_node()->getBone("Layer30"), nullptr) << "tool " << type;
        }
    }
}

TEST_F(ShippedPlayTest, SyringeDrainsTheCystOneCountedHitPerFrameEventAndCuresIt) {
    NewGame();
    GameMonsterWidget* cyst = ailment(19);
    ASSERT_EQ(cyst->monster_info()->trigger_count(), 3);
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_EQ(cyst->state_id(), GameMonsterWidget::kStateIdle) << "hit " << hit;
        Hit(7, 19);
        EXPECT_EQ(cyst->state_id(), GameMonsterWidget::kStateHit) << "hit " << hit;
        // Counted at the end of its part of the hit movement, not at its start.
        EXPECT_EQ(cyst->monster_info()->trigger_count(), 4 - hit) << "hit " << hit;
        Play(0.8f);
        EXPECT_EQ(cyst->monster_info()->trigger_count(), 3 - hit) << "hit " << hit;
        if (hit < 3) {
            // The cyst holds its smaller look until the next hit.
            EXPECT_TRUE(cyst->animation_node()->getPlayer()->isPaused()) << "hit " << hit;
            EXPECT_TRUE(completed.empty()) << "hit " << hit;
        }
    }
    EXPECT_EQ(cyst->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_FALSE(cyst->animation_node()->isVisible());
    EXPECT_EQ(completed, std::vector<std::string>{"20"});
    EXPECT_EQ(Played("sound/android/item_complete.ogg"), 1);
    engine::Node* sparkle = RootOf(kLayoutGameMenu)->getChildByTag(20000);
    ASSERT_NE(dynamic_cast<engine::Skeleton*>(sparkle), nullptr);
    EXPECT_EQ(static_cast<engine::Skeleton*>(sparkle)->getPlayer()->getCurrentMovementName(), "cure_sparkle");
    // Over the tools and the tray, where the cyst was.
    EXPECT_EQ(sparkle->getLocalZOrder(), GameMonsterWidget::kCureEffectZOrder);
    EXPECT_LT(sparkle->toWorld(engine::Vec2::ZERO)
                  .distance(cyst->image()->toWorld(cyst->image()->getAnchorPointInPoints())),
              1.0f);
    EXPECT_FALSE(cyst->OnHit(kPlainHit, {}));
}

TEST_F(ShippedPlayTest, ABlisterThatMovesBetweenItsTwoHitsGoesWithTheSecond) {
    NewGame();
    GameMonsterWidget* blister = ailment(2);
    ASSERT_EQ(blister->monster_info()->trigger_count(), 2);
    Play(0.5f);
    ASSERT_EQ(blister->state_id(), GameMonsterWidget::kStateAction);
    Hit(6, 2);
    // The first hit's movement stops at its middle; the blister moves on with its action movement.
    Play(1.5f);
    ASSERT_EQ(blister->state_id(), GameMonsterWidget::kStateAction);
    EXPECT_EQ(blister->animation_node()->getPlayer()->getCurrentMovementName(), "action");
    Hit(6, 2);
    EXPECT_TRUE(blister->IsMonsterDeath());
    Play(1.5f);
    EXPECT_EQ(blister->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_FALSE(blister->animation_node()->isVisible());
    EXPECT_FALSE(blister->image()->isVisible());
    EXPECT_EQ(completed, std::vector<std::string>{"3"});
}

TEST_F(ShippedPlayTest, ANewLevelShowsEveryToolAsItLiesInTheTrayEvenOneLeftMidUse) {
    NewGame();
    // An endoscope picked up and left in the throat: its animation stands in for its picture.
    GameItemWidget* endoscope = tool(15);
    endoscope->OnItemTouch(menu());
    ASSERT_EQ(endoscope->image()->getOpacity(), 0);
    ASSERT_TRUE(endoscope->animation_node()->isVisible());
    menu()->GameReset();
    for (int type = 0; type < kGameItemTypeCount; ++type) {
        EXPECT_EQ(tool(type)->image()->getOpacity(), 255) << type;
        EXPECT_FALSE(tool(type)->animation_node() && tool(type)->animation_node()->isVisible()) << type;
    }
}

TEST_F(ShippedPlayTest, HeldLotionOnTheCoatingPausesAndResumesThenTheCrackBeneathAppears) {
    NewGame();
    GameMonsterWidget* coating = ailment(1);
    GameMonsterWidget* crack = ailment(4);
    ASSERT_EQ(crack->state_id(), GameMonsterWidget::kStateReady);
    EXPECT_FALSE(crack->image()->isVisible());
    Hit(2, 1);
    Play(0.5f);
    // The lotion lifts off: the coating keeps the look it has reached and waits in idle.
    tool(2)->HitEnd();
    Play(2 * kFrame);
    engine::SkeletonPlayer* player = coating->animation_node()->getPlayer();
    EXPECT_TRUE(player->isPaused());
    const int held = player->getCurrentFrameIndex();
    EXPECT_GT(held, 0);
    EXPECT_EQ(coating->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_EQ(coating->monster_info()->trigger_count(), 1);
    Play(0.5f);
    EXPECT_EQ(player->getCurrentFrameIndex(), held);
    // Back on: the scrubbing goes on from there to the cure.
    Hit(2, 1);
    EXPECT_GE(player->getCurrentFrameIndex(), held);
    Play(2.5f);
    EXPECT_EQ(coating->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_EQ(completed, std::vector<std::string>{"2"});
    // The crack under it grows in and waits to be treated.
    EXPECT_TRUE(crack->animation_node()->isVisible());
    Play(1.0f);
    EXPECT_EQ(crack->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_EQ(crack->monster_info()->trigger_count(), 2);
    EXPECT_TRUE(crack->IsMonsterActive());
}

TEST_F(ShippedPlayTest, RinsedCrumbLeavesAPuddleThatTheSuckerDrinksUpAlongItsSpreadingBackwards) {
    NewGame();
    GameMonsterWidget* crumb = ailment(10);
    GameMonsterWidget* puddle = ailment(12);
    ASSERT_EQ(crumb->animation_node(), nullptr);
    Hit(0, 10);
    Play(2 * kFrame);
    EXPECT_EQ(crumb->state_id(), GameMonsterWidget::kStateGone);
    // The crumb has no animation: its cure ends at once, and the page is told of it all the same.
    EXPECT_EQ(completed, std::vector<std::string>{"11"});
    Play(2.0f);
    ASSERT_EQ(puddle->state_id(), GameMonsterWidget::kStateIdle);
    engine::SkeletonPlayer* player = puddle->animation_node()->getPlayer();
    const int last = player->getMovementFrameCount("appear") - 1;
    EXPECT_EQ(player->getMovementFrameCount("hit"), last + 1);
    Hit(1, 12);
    // The spread-out puddle's last picture is the hit movement's first.
    EXPECT_EQ(player->getCurrentMovementName(), "hit");
    EXPECT_LE(player->getCurrentFrameIndex(), last % 10 + 1);
    Play(2.0f);
    EXPECT_EQ(puddle->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_EQ(completed, (std::vector<std::string>{"11", "13"}));
}

} // namespace

namespace {

TEST_F(ShippedPlayTest, ThePatientsEyesFollowAFingerOnTheTouchPanelAtEveryVisitOfTheGameScreen) {
    testing_support::StageTouches fingers;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        GameRoleWidget* figure = content()->role();
        ASSERT_NE(figure, nullptr);
        engine::Bone* pupil = figure->eye_left();
        ASSERT_NE(pupil, nullptr);
        const engine::Vec2 rest = pupil->getPosition();
        // A finger that moves less than 20 points leaves the eyes alone; one moved further is followed.
        fingers.down(0, {320, 300});
        fingers.move(0, {330, 300});
        EXPECT_EQ(pupil->getPosition(), rest);
        fingers.move(0, {520, 300});
        EXPECT_GT(pupil->getPosition().x, rest.x + 1.0f);
        fingers.up(0, {520, 300});
        EXPECT_EQ(pupil->getPosition(), rest);
        // Home and back again: the next visit's listener is the same one, added again only if it was lost.
        manager()->GoToHomePageScreen();
        Play(PSSceneManager::kFadeSeconds + 0.1f);
        manager()->GoToGameScreen();
        Play(PSSceneManager::kFadeSeconds + 0.1f);
    }
}

// However an ailment goes (its last counted hit, a no-count ailment rinsed away, a still ailment counted
// at the start of its hit, the throat reached by the endoscope), its cure is traced once; a still
// ailment's cure also ends with the cure sound and "MonsterComplete", as an animated one's does.
TEST_F(ShippedPlayTest, EveryCureIsTracedOnceAndAStillAilmentsCureEndsLikeAnAnimatedOnes) {
    StartWithSound(true);
    engine::Trace::setEnabled(true);
    testing::internal::CaptureStdout();
    LampOn();
    ASSERT_EQ(ailment(10)->animation_node(), nullptr);
    Cure(0, 10);
    EXPECT_EQ(std::count(completed.begin(), completed.end(), "11"), 1);
    EXPECT_EQ(Played("sound/android/item_complete.ogg"), 1);
    // The crumb revealed the puddle; the no-count crumb is rinsed away, and hit again where it lay it
    // is not cured a second time.
    Cure(0, 11);
    Hit(0, 11);
    Play(2.5f);
    Cure(1, 12);
    game_fsm()->GoState(kStateIdMachine, kGameStateInnerMenuReady);
    Play(0.7f);
    fingers.down(0, Centre(tool(kItemEndoscope)->image()));
    fingers.move(0, Aim(kItemEndoscope, kMonsterTongueUp));
    fingers.move(0, Aim(kItemEndoscope, kMonsterTongueUp));
    Play(kFrame);
    fingers.up(0, Aim(kItemEndoscope, kMonsterTongueUp));
    const std::string out = testing::internal::GetCapturedStdout();
    engine::Trace::setEnabled(false);
    EXPECT_EQ(game_state(), kGameStateInnerMenu);
    for (int type : {10, 11, 12, static_cast<int>(kMonsterTongueUp)}) {
        const std::string line = " cured " + std::to_string(type) + "\n";
        const std::size_t at = out.find(line);
        EXPECT_NE(at, std::string::npos) << line << out;
        EXPECT_EQ(at, out.rfind(line)) << line << out;
    }
}

} // namespace

namespace {

// The hand's fingertip is at the right edge of the widget's box (the nudge takes it a little over the
// edge and back), level with the box.
::testing::AssertionResult PointsFromTheRightAt(const PSPointerHint& hint, const engine::Node* target) {
    const engine::Vec2 tip = hint.hand()->toWorld(hint.hand()->getAnchorPointInPoints());
    const engine::Vec2 right = target->toWorld(engine::Vec2(target->getContentSize().width, 0));
    const engine::Vec2 top = target->toWorld(engine::Vec2(0, target->getContentSize().height));
    if (tip.x > right.x - PSPointerHint::kNudge - 1 && tip.x < right.x + 40 && tip.y > right.y - 40 &&
        tip.y < top.y) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "fingertip at " << tip.x << "," << tip.y << "; box right edge at "
                                         << right.x << ", from " << right.y << " to " << top.y;
}

TEST_F(ShippedPlayTest, AHandPointsAtTheLampUntilItIsFirstTappedAndNotAgainAfterwards) {
    // As in the running game, the level is waiting for the lamp before the game screen opens.
    manager()->GoToHomePageScreen();
    Play(PSSceneManager::kFadeSeconds + 0.1f);
    ASSERT_EQ(game_state(), kGameStateOuterMenuReady);
    manager()->GoToGameScreen();
    Play(PSSceneManager::kFadeSeconds + 0.1f);
    ASSERT_EQ(game_state(), kGameStateOuterMenuReady);
    ASSERT_TRUE(menu()->lamp_hint().shown());
    EXPECT_TRUE(PointsFromTheRightAt(menu()->lamp_hint(), menu()->light_off_image()));
    LampOn();
    EXPECT_EQ(game_state(), kGameStateOuterMenu1);
    EXPECT_FALSE(menu()->lamp_hint().shown());
    // The next level waits for the lamp again, without the hand: the child knows the lamp now.
    game_fsm()->GoState(-2, kGameStateReset);
    Play(0.5f);
    ASSERT_EQ(game_state(), kGameStateOuterMenuReady);
    EXPECT_FALSE(menu()->lamp_hint().shown());
}

TEST_F(ShippedPlayTest, OnceTheThroatIsTreatedAHandPointsAtTheWayOutUntilItIsTaken) {
    LampOn();
    game_fsm()->GoState(-2, kGameStateInnerMenuReady);
    Play(1.0f);
    content()->HideTongueDown();
    content()->ShowTongueUp();
    Drag(15, 31);
    fingers.up(0, Centre(tool(15)->image()));
    Play(1.5f);
    ASSERT_EQ(game_state(), kGameStateInnerMenu);
    EXPECT_FALSE(menu()->way_out_hint().shown());
    // The inner page's tools cure the throat's ailments one by one; the hand waits for the last. (The
    // last germ's cure is told as the germ tells it: its hits depend on where it wanders.)
    const std::vector<std::pair<int, std::vector<int>>> page = {
        {11, {24, 25}}, {12, {26, 27}}, {14, {21, 22, 23}}, {13, {28, 29}}};
    for (const auto& [tool_type, ailments] : page) {
        for (int type : ailments) {
            Cure(tool_type, type);
        }
    }
    ASSERT_FALSE(menu()->page_cleared(PSGameMenu::kPageInner));
    EXPECT_FALSE(menu()->way_out_hint().shown());
    engine::NotificationCenter::getInstance()->postNotification("MonsterComplete",
                                                                PSStringObject::Create("31"));
    ASSERT_TRUE(menu()->page_cleared(PSGameMenu::kPageInner));
    Play(0.5f);
    ASSERT_TRUE(menu()->way_out_hint().shown());
    EXPECT_TRUE(PointsFromTheRightAt(menu()->way_out_hint(), menu()->arrow_left_btn()));
    Tap(menu()->arrow_left_btn());
    Play(0.5f);
    EXPECT_EQ(game_state(), kGameStateInnerMenuReady);
    EXPECT_FALSE(menu()->way_out_hint().shown());
    EXPECT_TRUE(menu()->way_out_hint().used());
}

} // namespace

// The ailment and tool widgets on the game content and menu: visibility after a refresh, hits counted
// and refused, ailments revealed by a cured one, the circular motion, the tools' hit test and drag range,
// and the drawing state's gone event.
#include "PlayFixture.h"

#include "PSData/PSMonsterInfo.h"
#include "PSScene/PSPlay/GameItemWidget.h"
#include "support/LogCapture.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Shown(const engine::Node* node) {
    return node && node->isVisible();
}

} // namespace

TEST_F(PlayFixture, RefreshShowsOnlyTheOuterPanelAndNoTongue) {
    Build();
    content()->RefreshData();
    auto* root = PSLayoutManager::SharedLayoutManager()->GetLayout(kLayoutGameContent)->ui();
    EXPECT_TRUE(Shown(root->findWidget("Panel_monster_out")));
    EXPECT_FALSE(Shown(root->findWidget("Panel_monster_in")));
    EXPECT_FALSE(Shown(root->findWidget("Panel_up_monster")));
    EXPECT_FALSE(Shown(root->findWidget("Panel_down_monster")));
    EXPECT_FALSE(content()->IsTongueDownShow());
    EXPECT_FALSE(content()->IsTongueUpShow());
    // Each ailment is bound to the picture of its own panel, names repeating across panels.
    EXPECT_EQ(monster(9)->image()->getParent()->getName(), "Panel_down_monster");
    EXPECT_EQ(monster(21)->image()->getParent()->getName(), "Panel_monster_in");
    EXPECT_EQ(monster(31)->image(), content()->img_tongue_up());
    // Switching tongues shows exactly one each time.
    content()->HideTongueDown();
    content()->ShowTongueUp();
    EXPECT_TRUE(content()->IsTongueUpShow() && !content()->IsTongueDownShow());
    content()->ShowTongueDown();
    content()->HideTongueUp();
    EXPECT_TRUE(content()->IsTongueDownShow() && !content()->IsTongueUpShow());

    testing_support::LogCapture log;
    EXPECT_EQ(content()->monster(static_cast<EGameMonsterType>(32)), nullptr);
    EXPECT_TRUE(log.contains("no ailment widget of this type"));
}

TEST_F(PlayFixture, HitsCountedAtTheirStartCureTheAilmentAndRevealTheLinkedOne) {
    // Ailment 2 takes two hits and reveals ailment 3, which waits hidden until then.
    monster_rows[2] = R"("HitProcessParm": "{2,0,4}")";
    monster_rows[3] = R"("HandleEvents": "{6}", "HitProcessParm": "{1,0}")";
    Build();
    content()->RefreshData();
    Tick(2);
    GameMonsterWidget* blister = monster(2);
    GameMonsterWidget* hidden = monster(3);
    ASSERT_EQ(blister->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_FALSE(hidden->image()->isVisible());
    EXPECT_FALSE(hidden->IsMonsterActive());

    EXPECT_FALSE(blister->OnHit(kHitProcessNone, {}));
    EXPECT_TRUE(blister->OnHit(static_cast<EGameItemHitProcessId>(0), {}));
    Tick();
    // One hit counted on entering hit; without a skeletal node the hit ends at once.
    EXPECT_EQ(blister->monster_info()->trigger_count(), 1);
    Tick(2);
    EXPECT_EQ(blister->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_TRUE(blister->OnHit(static_cast<EGameItemHitProcessId>(0), {}));
    Tick(3);
    EXPECT_TRUE(blister->IsMonsterDeath());
    EXPECT_EQ(blister->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_FALSE(blister->image()->isVisible());
    // Cured: a further hit is refused and changes nothing.
    EXPECT_FALSE(blister->OnHit(static_cast<EGameItemHitProcessId>(0), {}));
    EXPECT_EQ(blister->state_id(), GameMonsterWidget::kStateGone);
    // The revealed ailment shows its picture (it has no appear animation).
    EXPECT_TRUE(hidden->image()->isVisible());
}

TEST_F(PlayFixture, NoCountAilmentGoesAndComesBackWithoutLosingHits) {
    monster_rows[12] = R"("HandleEvents": "{7}", "HitProcessParm": "{1,0}")";
    Build();
    content()->RefreshData();
    Tick(2);
    GameMonsterWidget* water = monster(12);
    EXPECT_TRUE(water->OnHit(static_cast<EGameItemHitProcessId>(0), {}));
    Tick(4);
    EXPECT_EQ(water->monster_info()->trigger_count(), 1);
    EXPECT_EQ(water->state_id(), GameMonsterWidget::kStateIdle);
}

TEST_F(PlayFixture, StoppingAHeldHitOnTwoAilmentsLinkedToEachOtherStopsEachOnce) {
    // Held-hit ailments 2 and 3, each the other's linked ailment.
    monster_rows[2] = R"("HandleEvents": "{8}", "HitProcessParm": "{3,1,4}")";
    monster_rows[3] = R"("HandleEvents": "{8}", "HitProcessParm": "{3,1,3}")";
    Build();
    content()->RefreshData();
    Tick(2);
    ASSERT_TRUE(monster(2)->OnHit(static_cast<EGameItemHitProcessId>(0), {}));
    Tick();
    ASSERT_EQ(monster(2)->state_id(), GameMonsterWidget::kStateHit);
    // Passed on along the chain without end, the stop would never return.
    monster(2)->ItemHitOnStop();
    Tick();
    EXPECT_EQ(monster(2)->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_EQ(monster(3)->state_id(), GameMonsterWidget::kStateIdle);
    EXPECT_EQ(monster(2)->monster_info()->trigger_count(), 3);
}

TEST_F(PlayFixture, CircularAilmentRunsItsPathAndRestartsAfterOnePeriod) {
    // Centre (200, 300), radius 50, start angle 90, period 2 s; and the same anticlockwise.
    monster_rows[4] =
        R"("ActionProcessID": 2, "ActionProcessParm": "{0,200,300,50,90,2}", "HitProcessParm": "{1,0}")";
    monster_rows[5] =
        R"("ActionProcessID": 2, "ActionProcessParm": "{0,200,300,50,-90,2}", "HitProcessParm": "{1,0}")";
    Build();
    content()->RefreshData();
    // Entering idle puts each on its circle at the start angle, turned along the path.
    Tick();
    GameMonsterWidget* crack = monster(4);
    GameMonsterWidget* other = monster(5);
    EXPECT_NEAR(crack->image()->getPositionX(), 200.0f, 1e-3f);
    EXPECT_NEAR(crack->image()->getPositionY(), 350.0f, 1e-3f);
    EXPECT_NEAR(crack->image()->getRotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(other->image()->getPositionY(), 250.0f, 1e-3f);
    EXPECT_NEAR(other->image()->getRotation(), 90.0f, 1e-3f);
    Tick();
    ASSERT_EQ(crack->state_id(), GameMonsterWidget::kStateAction);
    // A quarter period on, clockwise from 90 degrees reaches 0 degrees.
    crack->monster_action_move_circle(0.5f - kFrame);
    crack->monster_action_move_circle(1.5f);
    EXPECT_NEAR(crack->image()->getPositionX(), 250.0f, 1e-2f);
    EXPECT_NEAR(crack->image()->getPositionY(), 300.0f, 1e-2f);
    // Time has reached the period: one call without motion, then the start again.
    const engine::Vec2 before = crack->image()->getPosition();
    crack->monster_action_move_circle(0.0f);
    EXPECT_EQ(crack->image()->getPosition(), before);
    crack->monster_action_move_circle(0.0f);
    EXPECT_NEAR(crack->image()->getPositionY(), 350.0f, 1e-3f);
}

TEST_F(PlayFixture, ToolHitsTheSmallestActiveAilmentUnderItsScaledRectangle) {
    // Tool 2 acts on ailments 2, 3 and 4 (class ids 3, 4, 5); its working rectangle is 10 x 10 at its
    // corner, which scale 2 doubles.
    item_rows[2] = R"("Target": "{3,4,5}", "Trigger": "{0,0,10,10}", "MoveRange": "{0,0,640,1066}")";
    monster_rows[2] = R"("HandleEvents": "{6}", "HitProcessParm": "{1,0}")";
    Build();
    content()->RefreshData();
    menu()->RefreshData();
    Tick(2);
    GameItemWidget* tool = menu()->item(kItemCoatingLotion);
    ASSERT_EQ(tool->trigger_targets().size(), 3u);
    auto place_over = [&](const engine::Node* ailment, engine::Vec2 offset) {
        const engine::Vec2 corner = ailment->toWorld(engine::Vec2::ZERO) + offset;
        const engine::Vec2 box_corner = tool->image()->toWorld(engine::Vec2::ZERO);
        tool->image()->setPosition(tool->image()->getPosition() + (corner - box_corner));
    };
    // Ailments 3 (x 130..170) and 4 (x 140..180) overlap at 145; 2 is there too but still hidden.
    place_over(monster(3)->image(), {15, 5});
    EXPECT_EQ(tool->CheckTrigger(true), 3);
    EXPECT_EQ(tool->target_monster(), 3);
    // Just left of ailment 3: nothing at scale 1, ailment 3 at scale 2.
    place_over(monster(3)->image(), {-15, 5});
    EXPECT_EQ(tool->CheckTrigger(false), -1);
    tool->image()->setScale(2.0f);
    place_over(monster(3)->image(), {-15, 5});
    EXPECT_EQ(tool->CheckTrigger(false), 3);
    tool->image()->setScale(1.0f);
    // A cured ailment leaves every tool's targets.
    monster(3)->monster_info()->TriggerOnce();
    menu()->RemoveItemTrigger(static_cast<EGameMonsterType>(3));
    EXPECT_FALSE(tool->HasTarget(static_cast<EGameMonsterType>(3)));
    EXPECT_TRUE(tool->HasTarget(static_cast<EGameMonsterType>(4)));
}

TEST_F(PlayFixture, ToolDraggedPastItsRangeIsPinnedToTheEdge) {
    item_rows[2] = R"("Trigger": "{0,0,10,10}", "MoveRange": "{100,100,400,400}")";
    Build();
    GameItemWidget* tool = menu()->item(kItemCoatingLotion);
    struct Case {
        engine::Vec2 world;  // where the picture's corner is put
        engine::Vec2 corner; // where it must end
    };
    const Case cases[] = {
        {{20, 20}, {100, 100}},   // past the bottom left
        {{480, 200}, {440, 200}}, // past the right (500 - 60)
        {{200, 470}, {200, 440}}, // past the top
        {{200, 200}, {200, 200}}, // inside
    };
    for (const Case& c : cases) {
        const engine::Vec2 now = tool->image()->toWorld(engine::Vec2::ZERO);
        tool->image()->setPosition(tool->image()->getPosition() + (c.world - now));
        tool->CheckItemMoveRange();
        const engine::Vec2 corner = tool->image()->toWorld(engine::Vec2::ZERO);
        EXPECT_NEAR(corner.x, c.corner.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(corner.y, c.corner.y, 1e-3f) << c.world.x << "," << c.world.y;
    }
}

TEST_F(PlayFixture, DrawingSendsGoneThatOnlyAnAilmentInItsHitTakes) {
    // Ailment 1 stays in hit (its hit counts at an end event that never comes); 2 idles.
    monster_rows[1] = R"("HitProcessParm": "{1,1}", "HandleEvents": "{8}")";
    Build();
    content()->RefreshData();
    Tick(2);
    EXPECT_TRUE(monster(1)->OnHit(static_cast<EGameItemHitProcessId>(0), {}));
    Tick();
    ASSERT_EQ(monster(1)->state_id(), GameMonsterWidget::kStateHit);
    content()->draw_sth_on_enter(nullptr);
    Tick();
    EXPECT_EQ(monster(1)->state_id(), GameMonsterWidget::kStateGone);
    EXPECT_FALSE(monster(1)->image()->isVisible());
    EXPECT_EQ(monster(2)->state_id(), GameMonsterWidget::kStateIdle);
}

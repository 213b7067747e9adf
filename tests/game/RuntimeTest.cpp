// Behaviour of the runtime state of play: hit counting of ailment records, the fixed lists bound to
// their table rows, the two play machines, the current patient and shake detection.
#include "GameDataFixture.h"

#include "PSData/PSConfigManager.h"
#include "PSData/PSCoreFiles.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/PSLayoutIds.h"
#include "StateMachine/FsmScheduler.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using testing_support::LogCapture;

namespace {

class RuntimeTest : public GameDataFixture {
protected:
    void TearDown() override {
        PSCoreFiles::Forget();
        PSUserInfo::SharedUserInfo()->Clear();
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(nullptr);
        PSRuntimeInfo::SharedRuntimeInfo()->stop_acc();
        FsmScheduler::SharedFsmScheduler()->Clear();
        GameDataFixture::TearDown();
    }

    // A monster table whose row 1 has these hit parameters.
    PSMonsterInfo* MonsterWithHits(const std::string& parms) {
        dir.write("monster.json", "[{\"ClassID\":1,\"HitProcessParm\":\"" + parms + "\"}]");
        EXPECT_TRUE(PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load("monster.json"));
        return PSMonsterInfo::Create(1);
    }

    // Tables for every list: tools 1 and 17, ailments 1 (3 hits) and 32 (1 hit), patients 1 and 6.
    void WriteGameTables() {
        dir.write("data/config.json", R"([{"Ani":"ani.json","StaticRole":"role.json","StaticItem":"item.json",
            "StaticMonster":"monster.json","StaticUI":"ui.json","Particle":"particle.json"}])");
        dir.write("item.json", R"([{"ClassID":1,"Name":"sprayer"},{"ClassID":17,"Name":"endoscope"}])");
        dir.write("monster.json",
                  R"([{"ClassID":1,"HitProcessParm":"{3,0}"},{"ClassID":32,"HitProcessParm":"{1}"}])");
        const std::string pages =
            R"("menuItem1":"{0}","menuItem2":"{0}","menuItem3":"{0}","menuItem4":"{0}")";
        dir.write("role.json",
                  R"([{"ID":1,"Name":"first",)" + pages + R"(},{"ID":6,"Name":"last",)" + pages + "}]");
        // The tables the game cannot start without besides: a UI row for every layout, an animation.
        std::string layouts;
        for (int id = kLayoutIdFirst; id <= kLayoutIdLast; ++id) {
            layouts += std::string(layouts.empty() ? "" : ",") + R"({"ID":)" + std::to_string(id) +
                       R"(,"File":"ui/l.json"})";
        }
        dir.write("ui.json", "[" + layouts + "]");
        dir.write("ani.json",
                  R"([{"AniID":1,"AniFilePath":"ani/a.json","AniFileName":"a","AniName":"idle"}])");
        ASSERT_TRUE(PSConfigManager::SharedConfigManager()->LoadConfig());
    }
};

} // namespace

TEST_F(RuntimeTest, HitsCountDownToZeroAndRecoverUpToTheFullCount) {
    PSMonsterInfo* info = MonsterWithHits("{3,0}");
    EXPECT_EQ(info->trigger_count(), 3);
    info->TriggerOnce();
    info->TriggerOnce();
    EXPECT_FALSE(info->IsTriggerDone());
    info->TriggerOnce();
    EXPECT_TRUE(info->IsTriggerDone());
    info->TriggerOnce();
    EXPECT_EQ(info->trigger_count(), 0);
    info->RecoverOnce();
    EXPECT_EQ(info->trigger_count(), 1);
    info->Reset();
    EXPECT_EQ(info->trigger_count(), 3);
    info->RecoverOnce();
    EXPECT_EQ(info->trigger_count(), 3);
}

TEST_F(RuntimeTest, AnAilmentWithoutHitsToCountIsDoneFromTheStart) {
    for (const char* parms : {"{0}", "{}"}) {
        PSMonsterInfo* info = MonsterWithHits(parms);
        EXPECT_TRUE(info->IsTriggerDone()) << parms;
        info->RecoverOnce();
        EXPECT_TRUE(info->IsTriggerDone()) << parms;
    }
    // A record whose row is missing has nothing to count either.
    PSMonsterInfo* unbound = PSMonsterInfo::Create(99);
    EXPECT_EQ(unbound->static_monster(), nullptr);
    EXPECT_TRUE(unbound->IsTriggerDone());
}

TEST_F(RuntimeTest, InitializeBindsEveryRecordToTheRowOfTypePlusOne) {
    WriteGameTables();
    PSUserInfo* user = PSUserInfo::SharedUserInfo();
    ASSERT_TRUE(user->Initialize());

    ASSERT_NE(user->GetItemList()->item(kItemWaterSprayer)->static_item(), nullptr);
    EXPECT_EQ(user->GetItemList()->item(kItemWaterSprayer)->static_item()->name(), "sprayer");
    EXPECT_EQ(user->GetItemList()->item(kItemEndoscopeAlt)->static_item()->class_id(), 17);
    // Rows missing from a table leave their records unbound.
    EXPECT_EQ(user->GetItemList()->item(kItemLaser)->static_item(), nullptr);

    PSMonsterList* monsters = user->GetMonsterList();
    EXPECT_EQ(monsters->monster(kMonsterBadBreath)->trigger_count(), 3);
    EXPECT_EQ(monsters->monster(kMonsterTongueUp)->trigger_count(), 1);
    EXPECT_TRUE(monsters->monster(kMonsterCoating)->IsTriggerDone());
    EXPECT_EQ(user->GetRoleList()->role(kRolePatient5)->static_role()->name(), "last");

    // The list reset gives every ailment its full count again.
    monsters->monster(kMonsterBadBreath)->TriggerOnce();
    monsters->monster(kMonsterTongueUp)->TriggerOnce();
    monsters->Reset();
    EXPECT_EQ(monsters->monster(kMonsterBadBreath)->trigger_count(), 3);
    EXPECT_EQ(monsters->monster(kMonsterTongueUp)->trigger_count(), 1);
}

TEST_F(RuntimeTest, ATypeOutsideAListAssertsAndGivesNoRecord) {
    WriteGameTables();
    ASSERT_TRUE(PSUserInfo::SharedUserInfo()->Initialize());
    PSUserInfo* user = PSUserInfo::SharedUserInfo();
    LogCapture log;
    EXPECT_EQ(user->GetMonsterList()->monster(static_cast<EGameMonsterType>(32)), nullptr);
    EXPECT_EQ(user->GetItemList()->item(static_cast<EGameItemType>(-1)), nullptr);
    EXPECT_EQ(user->GetRoleList()->role(static_cast<EGameRoleType>(6)), nullptr);
    // The lists share their look-up, whose assertion is told once however often it fails.
    EXPECT_EQ(log.errorCount(), 1);

    // Cleared lists hold no records: choosing a patient then asserts.
    user->Clear();
    EXPECT_EQ(user->GetRoleList()->role(kRolePatient0), nullptr);
    PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(kRolePatient0);
    EXPECT_EQ(PSRuntimeInfo::SharedRuntimeInfo()->current_role(), nullptr);
    EXPECT_EQ(log.errorCount(), 2);
}

TEST_F(RuntimeTest, BothPlayMachinesLiveInTheSchedulerAndResetToStateZero) {
    WriteGameTables();
    ASSERT_TRUE(PSUserInfo::SharedUserInfo()->Initialize());
    PSRuntimeInfo* runtime = PSRuntimeInfo::SharedRuntimeInfo();
    FsmScheduler* scheduler = FsmScheduler::SharedFsmScheduler();
    Fsm* game = runtime->game_fsm();
    Fsm* item = runtime->item_fsm();
    ASSERT_TRUE(scheduler->ExistFsm(game));
    ASSERT_TRUE(scheduler->ExistFsm(item));
    EXPECT_FALSE(game->is_active());
    EXPECT_TRUE(item->is_active());
    EXPECT_NE(game->GetState(8), nullptr);
    EXPECT_EQ(game->GetState(9), nullptr);
    EXPECT_NE(item->GetState(4), nullptr);
    EXPECT_EQ(item->GetState(5), nullptr);
    EXPECT_EQ(game->current_state_id(), 0);
    EXPECT_EQ(item->current_state_id(), 0);

    // The item machine runs from the first tick; the game machine waits for the game screen.
    scheduler->Tick(1.0f / 60);
    EXPECT_TRUE(item->GetState(0)->IsRunning());
    EXPECT_FALSE(game->GetState(0)->IsRunning());

    item->GoState(kStateIdMachine, 2);
    scheduler->Tick(1.0f / 60);
    runtime->reset_item_fsm();
    runtime->reset_game_fsm();
    EXPECT_EQ(item->current_state_id(), 0);
    EXPECT_EQ(game->current_state_id(), 0);
    scheduler->Tick(1.0f / 60);
    EXPECT_TRUE(item->GetState(0)->IsRunning());
    EXPECT_FALSE(item->GetState(2)->IsRunning());
}

TEST_F(RuntimeTest, TheCurrentPatientIsTheRecordOfItsType) {
    WriteGameTables();
    ASSERT_TRUE(PSUserInfo::SharedUserInfo()->Initialize());
    PSRuntimeInfo* runtime = PSRuntimeInfo::SharedRuntimeInfo();
    runtime->set_current_role(kRolePatient5);
    EXPECT_EQ(runtime->current_role(), PSUserInfo::SharedUserInfo()->GetRoleList()->role(kRolePatient5));
    EXPECT_EQ(runtime->current_role()->static_role()->id(), 6);
}

TEST_F(RuntimeTest, AShakeIsALargeChangeOfYAgainstTheHeldReference) {
    PSRuntimeInfo* runtime = PSRuntimeInfo::SharedRuntimeInfo();
    auto sample = [](double y, double t) { return PSRuntimeInfo::AccSample{0.3, y, -1.0, t}; };
    // No reference held yet: nothing is a shake.
    EXPECT_FALSE(runtime->is_shake(sample(5.0, 0.0)));

    runtime->use_acc(sample(-0.2, 1.0));
    struct Case {
        double y;
        bool shake;
    };
    for (const Case& c : {Case{0.75, true}, Case{0.65, false}, Case{-1.15, true}, Case{-1.05, false}}) {
        // Later samples are fed too, as the listener does, and leave the reference where it was.
        runtime->use_acc(sample(c.y, 2.0));
        EXPECT_EQ(runtime->is_shake(sample(c.y, 2.0)), c.shake) << c.y;
    }

    // After a stop the next sample is the new reference, and is no shake against itself.
    runtime->stop_acc();
    runtime->use_acc(sample(0.0, 3.0));
    EXPECT_FALSE(runtime->is_shake(sample(0.0, 3.0)));
    runtime->use_acc(sample(1.0, 4.0));
    EXPECT_TRUE(runtime->is_shake(sample(1.0, 4.0)));
}

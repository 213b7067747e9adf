// Behaviour of the state machines: callback lists, leaf and nested states, machines with delays, and
// the scheduler, driven tick by tick.
#include "StateMachine/FsmScheduler.h"

#include "base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A callback target that writes "<name> <what> <id>" for every call into a shared log.
class Recorder : public engine::Ref {
public:
    Recorder(std::string name, Log* log)
        : name_(std::move(name))
        , log_(log) {}

    void on_enter(BaseState* s) { record("enter", s->state_id(), enter_hook); }
    void on_exit(BaseState* s) { record("exit", s->state_id(), exit_hook); }
    void on_update(float, BaseState* s) { record("update", s->state_id(), update_hook); }
    bool condition(float, BaseState* s) {
        record("cond", s->state_id(), condition_hook);
        return holds;
    }
    void on_event(int event_id) { record("event", event_id, event_hook); }

    std::function<void()> enter_hook, exit_hook, update_hook, condition_hook, event_hook;
    bool holds = false;

private:
    void record(const char* what, int id, const std::function<void()>& hook) {
        log_->push_back(name_ + " " + what + " " + std::to_string(id));
        if (hook) {
            hook();
        }
    }

    std::string name_;
    Log* log_;
};

// Registers enter, exit and update callbacks of `r` on `state`.
void watch(NativeState* state, Recorder* r) {
    state->state_info().AddOnEnterInfo(r, AsStateMethod(&Recorder::on_enter));
    state->state_info().AddOnExitInfo(r, AsStateMethod(&Recorder::on_exit));
    state->state_info().AddUpdateInfo(r, AsStateMethod(&Recorder::on_update));
}

class StateMachineTest : public ::testing::Test {
protected:
    Recorder* recorder(const std::string& name) {
        auto* r = new Recorder(name, &log);
        r->autorelease();
        return r;
    }
    // Takes what was logged so far.
    Log take() { return std::exchange(log, {}); }

    engine::AutoreleasePool pool;
    Log log;
};

} // namespace

// ---- callback lists ----------------------------------------------------------------------------------

TEST_F(StateMachineTest, RegistrationDropsIncompleteRecordsAndRetainsTargetsAndOwners) {
    auto* r = recorder("r");
    NestedState* owner = NestedState::Create(1);
    {
        StateInfo info;
        info.AddOnEnterInfo(nullptr, AsStateMethod(&Recorder::on_enter));
        info.AddOnEnterInfo(r, nullptr);
        info.AddUpdateInfo(nullptr, AsStateMethod(&Recorder::on_update));
        info.AddConditionInfo(r, AsStateMethod(&Recorder::condition), nullptr, 2);
        info.AddConditionInfo(r, AsStateMethod(&Recorder::condition), owner, kStateIdNone);
        info.AddEventInfo(kStateIdNone, r, AsStateMethod(&Recorder::on_event));
        info.AddEventInfo(3, r, nullptr);
        EXPECT_TRUE(info.on_enter_infos().empty());
        EXPECT_TRUE(info.on_update_infos().empty());
        EXPECT_TRUE(info.turn_infos().empty());
        EXPECT_TRUE(info.on_event_infos().empty());
        EXPECT_EQ(r->getReferenceCount(), 1u);

        info.AddOnEnterInfo(r, AsStateMethod(&Recorder::on_enter));
        info.AddOnEnterInfo(r, AsStateMethod(&Recorder::on_enter));
        info.AddConditionInfo(r, AsStateMethod(&Recorder::condition), owner, 2);
        EXPECT_EQ(r->getReferenceCount(), 4u);
        EXPECT_EQ(owner->getReferenceCount(), 2u);

        // Duplicates are not detected: the same method registered twice runs twice.
        info.OnEnterCallback(owner);
        EXPECT_EQ(take(), (Log{"r enter 1", "r enter 1"}));

        info.ClearOnEnterInfos();
        EXPECT_EQ(r->getReferenceCount(), 2u);
    }
    // The destroyed lists release what they still held.
    EXPECT_EQ(r->getReferenceCount(), 1u);
    EXPECT_EQ(owner->getReferenceCount(), 1u);
}

TEST_F(StateMachineTest, RecordsAddedDuringAPassWaitForTheNextPass) {
    auto* r = recorder("r");
    auto* late = recorder("late");
    NativeState* state = NativeState::Create(4);
    StateInfo& info = state->state_info();
    info.AddOnEnterInfo(r, AsStateMethod(&Recorder::on_enter));
    // Many additions force the list to move while the pass still reads it.
    r->enter_hook = [&] {
        for (int i = 0; i < 64; ++i) {
            info.AddOnEnterInfo(late, AsStateMethod(&Recorder::on_enter));
        }
        r->enter_hook = nullptr;
    };
    info.OnEnterCallback(state);
    EXPECT_EQ(take(), (Log{"r enter 4"}));
    info.OnEnterCallback(state);
    Log second = take();
    ASSERT_EQ(second.size(), 65u);
    EXPECT_EQ(second[0], "r enter 4");
    EXPECT_EQ(second[64], "late enter 4");
}

TEST_F(StateMachineTest, ACallbackThatEmptiesItsListEndsThePassAndKeepsItsTargetAlive) {
    NativeState* state = NativeState::Create(1);
    StateInfo& info = state->state_info();
    auto* first = new Recorder("first", &log); // owned by the list alone once registered
    info.AddUpdateInfo(first, AsStateMethod(&Recorder::on_update));
    first->release();
    auto* second = recorder("second");
    info.AddUpdateInfo(second, AsStateMethod(&Recorder::on_update));
    first->update_hook = [&] {
        info.ClearOnUpdateInfos();
        // Still alive while its own callback runs, though the list let go of it.
        log.push_back("after clear");
    };
    info.OnUpdateCallback(0.1f, state);
    EXPECT_EQ(take(), (Log{"first update 1", "after clear"}));
}

TEST_F(StateMachineTest, EventHandlersRunInRegistrationOrderAndCanBeClearedById) {
    auto* a = recorder("a");
    auto* b = recorder("b");
    StateInfo info;
    info.AddEventInfo(7, a, AsStateMethod(&Recorder::on_event));
    info.AddEventInfo(7, b, AsStateMethod(&Recorder::on_event));
    info.AddEventInfo(3, a, AsStateMethod(&Recorder::on_event));
    info.OnEventCallback(7);
    EXPECT_EQ(take(), (Log{"a event 7", "b event 7"}));

    info.ClearEventInfo(7);
    ASSERT_EQ(info.on_event_infos().size(), 1u);
    EXPECT_EQ(info.on_event_infos()[0].event_id, 3);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    info.OnEventCallback(7);
    info.OnEventCallback(3);
    EXPECT_EQ(take(), (Log{"a event 3"}));
}

TEST_F(StateMachineTest, EveryConditionIsEvaluatedAndTheLastOneThatHoldsDecides) {
    auto* yes1 = recorder("yes1");
    auto* no = recorder("no");
    auto* yes3 = recorder("yes3");
    yes1->holds = true;
    yes3->holds = true;
    NestedState* owner = NestedState::Create(0);
    owner->set_current_state_id(1);
    NativeState* state = NativeState::Create(9);
    StateInfo& info = state->state_info();
    info.AddConditionInfo(yes1, AsStateMethod(&Recorder::condition), owner, 5);
    info.AddConditionInfo(no, AsStateMethod(&Recorder::condition), owner, 6);
    info.AddConditionInfo(yes3, AsStateMethod(&Recorder::condition), owner, 7);
    info.OnConditionCallback(0.1f, state);
    EXPECT_EQ(take(), (Log{"yes1 cond 9", "no cond 9", "yes3 cond 9"}));
    EXPECT_EQ(owner->current_state_id(), 7);
}

// ---- leaf states ---------------------------------------------------------------------------------

TEST_F(StateMachineTest, LeafHandlesEventsOnlyWhileActiveAndRunning) {
    auto* r = recorder("r");
    NativeState* leaf = NativeState::Create(2);
    leaf->state_info().AddEventInfo(5, r, AsStateMethod(&Recorder::on_event));
    watch(leaf, r);

    // Never ticked: not running, the event is ignored.
    leaf->HandleEvent(5);
    EXPECT_TRUE(take().empty());

    // An event raised by an enter callback reaches the state: running is set first.
    r->enter_hook = [&] { leaf->HandleEvent(5); };
    EXPECT_TRUE(leaf->Tick(0.1f));
    EXPECT_EQ(take(), (Log{"r enter 2", "r event 5", "r update 2"}));

    // Clear keeps the handlers but makes the state inert until it is made active again.
    leaf->Clear();
    EXPECT_FALSE(leaf->Tick(0.1f));
    leaf->HandleEvent(5);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(leaf->state_info().on_event_infos().size(), 1u);
    leaf->set_active(true);
    leaf->Tick(0.1f); // enters again; its enter callbacks are gone
    leaf->HandleEvent(5);
    EXPECT_EQ(take(), (Log{"r event 5"}));
}

// ---- nested states and machines -----------------------------------------------------------------------

// A machine "m" with a condition to 2, an update and a handler for event 5, and leaves 1 and 2 ("s1",
// "s2") that log their enter, exit, update and event 5.
struct TwoLeafMachine {
    Fsm* fsm;
    Recorder* self;
    Recorder* one;
    Recorder* two;
};

class MachineTest : public StateMachineTest {
protected:
    // The machine's condition names the machine as its owner, a reference cycle that only clearing
    // the condition breaks.
    void TearDown() override {
        for (Fsm* fsm : built) {
            fsm->state_info().ClearConditoinInfo();
        }
    }

    TwoLeafMachine machine() {
        TwoLeafMachine m{Fsm::Create(true), recorder("m"), recorder("s1"), recorder("s2")};
        StateInfo& info = m.fsm->state_info();
        info.AddConditionInfo(m.self, AsStateMethod(&Recorder::condition), m.fsm, 2);
        info.AddUpdateInfo(m.self, AsStateMethod(&Recorder::on_update));
        info.AddEventInfo(5, m.self, AsStateMethod(&Recorder::on_event));
        for (auto [id, r] : {std::pair{1, m.one}, std::pair{2, m.two}}) {
            NativeState* leaf = m.fsm->AddNativeState(id);
            watch(leaf, r);
            leaf->state_info().AddEventInfo(5, r, AsStateMethod(&Recorder::on_event));
        }
        built.push_back(m.fsm);
        return m;
    }

    std::vector<Fsm*> built;
};

TEST_F(MachineTest, FirstTickEntersTheCurrentChildWithoutAnyExit) {
    TwoLeafMachine m = machine();
    m.fsm->set_current_state_id(2);
    m.fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "s2 enter 2", "s2 update 2"}));
}

TEST_F(MachineTest, ASwitchRunsConditionsUpdatesOldExitAndNewEnterInOneTick) {
    TwoLeafMachine m = machine();
    m.fsm->set_current_state_id(1);
    m.fsm->Tick(0.1f);
    take();
    m.self->holds = true;
    m.fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "s1 exit 1", "s2 enter 2", "s2 update 2"}));
    EXPECT_EQ(m.fsm->current_state_id(), 2);
    EXPECT_FALSE(m.fsm->GetState(1)->IsRunning());
}

TEST_F(MachineTest, SwitchingAwayAndBackBeforeATickChangesNothing) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    take();
    m.fsm->GoState(kStateIdMachine, 2);
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "s1 update 1"}));
}

TEST_F(MachineTest, EventsBetweenGoStateAndTheNextTickReachNeitherChild) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    take();
    m.fsm->GoState(kStateIdMachine, 2);
    m.fsm->HandleEvent(5);
    // The machine's own handler runs; child 1 is no longer current and child 2 is not running yet.
    EXPECT_EQ(take(), (Log{"m event 5"}));
    m.fsm->Tick(0.1f);
    take();
    m.fsm->HandleEvent(5);
    EXPECT_EQ(take(), (Log{"m event 5", "s2 event 5"}));
}

TEST_F(MachineTest, EventsOnAnInactiveMachineStillReachItsRunningChild) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    m.fsm->set_active(false);
    take();
    EXPECT_FALSE(m.fsm->Tick(0.1f));
    m.fsm->HandleEvent(5);
    EXPECT_EQ(take(), (Log{"s1 event 5"}));
}

TEST_F(MachineTest, LeavingANestedChildExitsOnlyItsDeepestLeafAndReturningResumesIt) {
    Fsm* fsm = Fsm::Create(true);
    auto* outer = recorder("n3");
    auto* leaf = recorder("l30");
    auto* other = recorder("s4");
    NestedState* three = fsm->AddNestedState(3);
    watch(three, outer);
    watch(three->AddNativeState(30), leaf);
    watch(fsm->AddNativeState(4), other);
    three->set_current_state_id(30);
    fsm->GoState(kStateIdMachine, 3);
    fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"n3 enter 3", "n3 update 3", "l30 enter 30", "l30 update 30"}));

    fsm->GoState(kStateIdMachine, 4);
    fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"l30 exit 30", "s4 enter 4", "s4 update 4"}));
    EXPECT_TRUE(three->IsRunning());
    EXPECT_EQ(three->current_state_id(), 30);

    fsm->GoState(kStateIdMachine, 3);
    fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"s4 exit 4", "n3 enter 3", "n3 update 3", "l30 enter 30", "l30 update 30"}));
}

TEST_F(MachineTest, GoStateAddressesNestedStatesOnlyAndFindsThemDepthFirst) {
    Fsm* fsm = Fsm::Create(true);
    NestedState* three = fsm->AddNestedState(3);
    NestedState* deep = three->AddNestedState(7);
    fsm->AddNativeState(9);
    NativeState* leafUnderDeep = deep->AddNativeState(9);
    // Ascending ids, each child searched before the next: 3's subtree holds a 9 before the direct child 9.
    EXPECT_EQ(fsm->FindNativeState(9), leafUnderDeep);
    EXPECT_EQ(fsm->FindNestedState(7), deep);
    EXPECT_EQ(fsm->FindNestedState(9), nullptr);
    EXPECT_EQ(fsm->FindNativeState(kStateIdMachine), nullptr);

    fsm->GoState(7, 1);
    EXPECT_EQ(deep->current_state_id(), 1);
    // A leaf cannot be switched, and an unknown parent is silent.
    fsm->GoState(9, 1);
    fsm->GoState(42, 1);
    EXPECT_EQ(fsm->current_state_id(), kStateIdNone);
    EXPECT_EQ(three->current_state_id(), kStateIdNone);
}

TEST_F(MachineTest, AddStateReplacingTheCurrentChildLeavesNoCurrentChild) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    take();
    NativeState* old = m.fsm->GetState(1);
    old->retain();
    const unsigned int heldBefore = old->getReferenceCount();
    auto* replacement = recorder("new1");
    NativeState* fresh = NativeState::Create(1);
    watch(fresh, replacement);
    m.fsm->AddState(fresh);
    EXPECT_EQ(m.fsm->current_state_id(), kStateIdNone);
    EXPECT_EQ(m.fsm->GetState(1), fresh);
    EXPECT_EQ(old->getReferenceCount(), heldBefore - 1);
    old->release();
    // Adding the same object again changes nothing.
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->AddState(fresh);
    EXPECT_EQ(m.fsm->current_state_id(), 1);
    m.fsm->set_current_state_id(kStateIdNone);

    // The switch looks up the last child's id, finds the replacement and exits it; nothing is ticked.
    EXPECT_FALSE(m.fsm->Tick(0.1f));
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "new1 exit 1"}));
}

TEST_F(MachineTest, RemovingTheCurrentChildFromItsOwnCallbackIsSafe) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.one->update_hook = [&] { EXPECT_TRUE(m.fsm->RemoveState(1)); };
    EXPECT_TRUE(m.fsm->Tick(0.1f));
    EXPECT_EQ(m.fsm->current_state_id(), kStateIdNone);
    EXPECT_EQ(m.fsm->GetState(1), nullptr);
    EXPECT_FALSE(m.fsm->RemoveState(1));
    take();
    EXPECT_FALSE(m.fsm->Tick(0.1f));
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2"}));
}

// ---- delayed transitions and events ---------------------------------------------------------------

TEST_F(MachineTest, DelayedTransitionHappensOnTheFirstTickWhoseEarlierTimeReachesTheDelay) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 2);
    m.fsm->Tick(0.2f);
    m.fsm->GoStateDelay(kStateIdMachine, 1, 0.5f);
    // Accumulated 0.0, 0.2 and 0.4 are below the delay; at 0.6 the fourth tick switches.
    for (int tick = 1; tick <= 3; ++tick) {
        m.fsm->Tick(0.2f);
        EXPECT_EQ(m.fsm->current_state_id(), 2) << "tick " << tick;
    }
    take();
    m.fsm->Tick(0.2f);
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "s2 exit 2", "s1 enter 1", "s1 update 1"}));
    // Done: later ticks do not switch again.
    m.fsm->GoState(kStateIdMachine, 2);
    m.fsm->Tick(0.2f);
    m.fsm->Tick(0.2f);
    EXPECT_EQ(m.fsm->current_state_id(), 2);
}

TEST_F(MachineTest, ADelayedTransitionWithoutDelaySwitchesAtTheNextTick) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 2);
    m.fsm->Tick(0.2f);
    m.fsm->GoStateDelay(kStateIdMachine, 1, 0.0f);
    take();
    m.fsm->Tick(0.2f);
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "s2 exit 2", "s1 enter 1", "s1 update 1"}));
}

TEST_F(MachineTest, ANewDelayedRequestReplacesThePendingOne) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    m.fsm->GoStateDelay(kStateIdMachine, 2, 0.0f);
    m.fsm->GoStateDelay(kStateIdMachine, 1, 1.0f);
    m.fsm->Tick(0.1f);
    EXPECT_EQ(m.fsm->current_state_id(), 1);
}

TEST_F(MachineTest, DelayedEventIsRaisedAtTheStartOfTheTickBeforeTheChildrenTick) {
    TwoLeafMachine m = machine();
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    take();
    m.fsm->HandleEventDelay(5, 0.0f);
    EXPECT_TRUE(take().empty());
    m.fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"m event 5", "s1 event 5", "m cond -2", "m update -2", "s1 update 1"}));
    m.fsm->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"m cond -2", "m update -2", "s1 update 1"}));

    m.fsm->HandleEventDelay(5, 0.15f);
    m.fsm->Tick(0.1f); // 0.0 accumulated
    m.fsm->Tick(0.1f); // 0.1
    EXPECT_EQ(std::count(log.begin(), log.end(), "m event 5"), 0);
    m.fsm->Tick(0.1f); // 0.2 reaches 0.15
    EXPECT_EQ(std::count(log.begin(), log.end(), "m event 5"), 1);
}

TEST_F(MachineTest, ADelayedEventRequestedFromItsOwnHandlersIsDroppedOtherRequestsAreKept) {
    TwoLeafMachine m = machine();
    m.fsm->state_info().AddEventInfo(6, m.self, AsStateMethod(&Recorder::on_event));
    m.fsm->GoState(kStateIdMachine, 1);
    m.fsm->Tick(0.1f);
    auto raised = [](const Log& seen, const char* line) {
        return std::count(seen.begin(), seen.end(), line);
    };
    // Whatever the handlers of the delayed event request, the same event or another, is dropped.
    for (int requested : {5, 6}) {
        m.self->event_hook = [&] { m.fsm->HandleEventDelay(requested, 0.0f); };
        m.fsm->HandleEventDelay(5, 0.0f);
        take();
        for (int i = 0; i < 5; ++i) {
            m.fsm->Tick(0.1f);
        }
        const Log seen = take();
        EXPECT_EQ(raised(seen, "m event 5"), 1) << requested;
        EXPECT_EQ(raised(seen, "m event 6"), 0) << requested;
    }
    // A request from the handler of an event raised at once stands.
    m.self->event_hook = [&] { m.fsm->HandleEventDelay(6, 0.0f); };
    m.fsm->HandleEvent(5);
    m.self->event_hook = nullptr;
    take();
    m.fsm->Tick(0.1f);
    EXPECT_EQ(raised(take(), "m event 6"), 1);
}

// ---- scheduler -------------------------------------------------------------------------------------

class SchedulerTest : public StateMachineTest {
protected:
    void TearDown() override { scheduler->Clear(); }

    // A machine of the scheduler whose single leaf 0 logs its updates under `name`.
    Fsm* add(const std::string& name) {
        Fsm* fsm = scheduler->AddFsm();
        Recorder* r = recorder(name);
        fsm->AddNativeState(0)->state_info().AddUpdateInfo(r, AsStateMethod(&Recorder::on_update));
        fsm->GoState(kStateIdMachine, 0);
        recorders.push_back(r);
        return fsm;
    }

    FsmScheduler* scheduler = FsmScheduler::SharedFsmScheduler();
    std::vector<Recorder*> recorders;
};

TEST_F(SchedulerTest, TicksActiveMachinesInListOrderAndOwnsThem) {
    Fsm* a = add("a");
    Fsm* b = add("b");
    add("c");
    b->set_active(false);
    scheduler->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"a update 0", "c update 0"}));
    EXPECT_TRUE(scheduler->ExistFsm(a));

    // The scheduler's reference is the one that keeps a machine alive.
    pool.clear();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_TRUE(scheduler->RemoveFsm(a));
    EXPECT_FALSE(scheduler->RemoveFsm(a));
    EXPECT_EQ(scheduler->size(), 2u);
    scheduler->Clear();
    EXPECT_EQ(scheduler->size(), 0u);
}

TEST_F(SchedulerTest, MachinesAddedOrRemovedDuringAPassAreSafe) {
    Fsm* first = add("first");
    Fsm* second = add("second");
    Fsm* third = add("third");
    Fsm* added = nullptr;
    pool.clear();
    // The first machine removes itself and the second, and adds a new one, all from its own callback.
    recorders[0]->update_hook = [&] {
        scheduler->RemoveFsm(first);
        scheduler->RemoveFsm(second);
        added = add("added");
    };
    scheduler->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"first update 0", "third update 0"}));
    EXPECT_FALSE(scheduler->ExistFsm(first));
    scheduler->Tick(0.1f);
    EXPECT_EQ(take(), (Log{"third update 0", "added update 0"}));
    EXPECT_TRUE(scheduler->ExistFsm(third));
    EXPECT_TRUE(scheduler->ExistFsm(added));
}

TEST_F(SchedulerTest, AMachineRemovedByItsOwnEventHandlerFinishesTheEvent) {
    Fsm* fsm = add("machine");
    Recorder* self = recorder("self");
    Recorder* leaf = recorder("leaf");
    fsm->state_info().AddEventInfo(3, self, AsStateMethod(&Recorder::on_event));
    fsm->GetState(0)->state_info().AddEventInfo(3, leaf, AsStateMethod(&Recorder::on_event));
    scheduler->Tick(0.1f);
    pool.clear();
    take();
    self->event_hook = [&] { EXPECT_TRUE(scheduler->RemoveFsm(fsm)); };
    // The scheduler held the last reference; the event still reaches the machine's running leaf.
    fsm->HandleEvent(3);
    EXPECT_EQ(take(), (Log{"self event 3", "leaf event 3"}));
    EXPECT_EQ(scheduler->size(), 0u);
}

// Call actions: each form calls once with the right arguments at its place in a sequence, and keeps its
// target object (and the object argument) alive for as long as the action lives.
#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/CallFuncND.h"
#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "scene/Node.h"
#include "support/StageFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the calls it receives and whether it has been destroyed.
class Recorder : public Ref {
public:
    // The recorder keeps references, not copies, and its destructor writes through one of them, so
    // the log and the flag must both outlive the last release of the recorder.
    Recorder(std::vector<std::string>& calls, bool& destroyed)
        : calls_(calls)
        , destroyed_(destroyed) {}
    ~Recorder() override { destroyed_ = true; }

    void plain() { calls_.push_back("plain"); }
    void withNode(Node* node) { calls_.push_back("node " + node->getName()); }
    void withNodeAndData(Node* node, void* data) {
        calls_.push_back("node " + node->getName() + " data " + *static_cast<std::string*>(data));
    }
    // Compares identity, so "object self" appears only if the very pointer given to the action
    // comes back. The case below passes the recorder both as target and as argument.
    void withObject(Ref* object) { calls_.push_back(object == this ? "object self" : "object other"); }

private:
    std::vector<std::string>& calls_;
    bool& destroyed_;
};

struct CallCase {
    const char* name;
    // The second argument is the data pointer. Only the form with node and data uses it; the other
    // makers ignore it so that one table can hold all four.
    std::function<FiniteTimeAction*(Recorder*, void*)> make;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

const CallCase kCallCases[] = {
    {"member", [](Recorder* r, void*) { return CallFunc::create(r, callfunc_selector(Recorder::plain)); },
     "plain"},
    {"member with node",
     [](Recorder* r, void*) { return CallFuncN::create(r, callfuncN_selector(Recorder::withNode)); },
     "node runner"},
    {"member with node and data",
     [](Recorder* r, void* data) {
         // The pointer travels untyped and withNodeAndData casts it back to std::string, so data
         // must point to a std::string that still exists when the callback runs.
         return CallFuncND::create(r, callfuncND_selector(Recorder::withNodeAndData), data);
     },
     "node runner data payload"},
    {"member with object",
     [](Recorder* r, void*) { return CallFuncO::create(r, callfuncO_selector(Recorder::withObject), r); },
     "object self"},
};

class CallFuncTest : public testing_support::StageFixture, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallFuncTest, CallsOnceInSequenceAndKeepsItsTargetAliveWhileItLives) {
    std::vector<std::string> calls;
    bool destroyed = false;
    std::string payload = "payload";
    auto* recorder = new Recorder(calls, destroyed);
    node_->setName("runner");
    node_->runAction(Sequence::create({DelayTime::create(0.1f), GetParam().make(recorder, &payload)}));
    // The action now holds the only reference.
    recorder->release();
    // The 0.1 s delay takes six steps of 1/60 s. After five, about 0.083 s have passed, so the
    // target must be alive and uncalled; the sixth step reaches the callback.
    step(5);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(calls.empty());
    step();
    // Comparing the whole list checks the argument and the count together: a second call would add
    // an entry.
    EXPECT_EQ(calls, std::vector<std::string>{GetParam().expected});
    // Finished, released by the manager and the frame pool: the target goes with the action.
    step();
    EXPECT_TRUE(destroyed);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, CallFuncTest, ::testing::ValuesIn(kCallCases),
                         [](const ::testing::TestParamInfo<CallCase>& info) {
                             // The index serves as the test name because the case names contain
                             // spaces, which GoogleTest does not accept there.
                             return std::to_string(info.index);
                         });

using CallableTest = testing_support::StageFixture;

TEST_F(CallableTest, StoredCallablesRunOnceAndStoppingTheNodeCancelsThem) {
    int plain = 0;
    Node* seen = nullptr;
    // Neither action takes time, so both callbacks have run within the three steps that follow.
    // They capture locals by reference and must not run after the test returns.
    node_->runAction(Sequence::create(
        {CallFunc::create([&] { ++plain; }), CallFuncN::create([&](Node* n) { seen = n; })}));
    step(3);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seen, node_);
    // A stopped sequence never reaches its callback.
    node_->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++plain; })}));
    // Three steps are 0.05 s, half of the delay. The ten steps after the stop would carry an
    // unstopped sequence well past 0.1 s, so a count still at 1 proves the cancellation.
    step(3);
    node_->stopAllActions();
    step(10);
    EXPECT_EQ(plain, 1);
}

TEST_F(CallableTest, AnActionStoppedBeforeItRunsReleasesItsTarget) {
    std::vector<std::string> calls;
    bool destroyed = false;
    auto* recorder = new Recorder(calls, destroyed);
    node_->runAction(Sequence::create(
        {DelayTime::create(1.0f), CallFunc::create(recorder, callfunc_selector(Recorder::plain))}));
    recorder->release();
    step();
    node_->stopAllActions();
    // Empties the pool so that no reference waiting there can keep the action, and through it the
    // recorder, alive when the flag is read.
    AutoreleasePool::framePool().clear();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(calls.empty());
}

} // namespace

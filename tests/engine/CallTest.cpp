// Call actions: each form calls once with the right argument at its place in a sequence, and what its
// callable captures lives as long as the action.
#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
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
    Recorder(std::vector<std::string>& calls, bool& destroyed)
        : calls_(calls)
        , destroyed_(destroyed) {}
    ~Recorder() override { destroyed_ = true; }

    void plain() { calls_.push_back("plain"); }
    void withNode(Node* node) { calls_.push_back("node " + node->getName()); }

private:
    std::vector<std::string>& calls_;
    bool& destroyed_;
};

struct CallCase {
    const char* name;
    std::function<FiniteAction*(Recorder*)> make;
    const char* expected;
};

void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

const CallCase kCallCases[] = {
    {"no argument", [](Recorder* r) { return Call::create([keep = RefPtr<Recorder>(r)] { keep->plain(); }); },
     "plain"},
    {"the running node",
     [](Recorder* r) { return Call::create([keep = RefPtr<Recorder>(r)](Node* n) { keep->withNode(n); }); },
     "node runner"},
};

class CallTest : public testing_support::StageFixture, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTest, CallsOnceInSequenceAndKeepsItsTargetAliveWhileItLives) {
    std::vector<std::string> calls;
    bool destroyed = false;
    auto* recorder = new Recorder(calls, destroyed);
    node_->setName("runner");
    node_->runAction(Sequence::create({Delay::create(0.1f), GetParam().make(recorder)}));
    // The action now holds the only reference.
    recorder->release();
    step(5);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(calls, std::vector<std::string>{GetParam().expected});
    // Finished, released by the manager and the frame pool: the target goes with the action.
    step();
    EXPECT_TRUE(destroyed);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, CallTest, ::testing::ValuesIn(kCallCases),
                         [](const ::testing::TestParamInfo<CallCase>& info) {
                             return std::to_string(info.index);
                         });

using CallableTest = testing_support::StageFixture;

TEST_F(CallableTest, StoredCallablesRunOnceAndStoppingTheNodeCancelsThem) {
    int plain = 0;
    Node* seen = nullptr;
    node_->runAction(
        Sequence::create({Call::create([&] { ++plain; }), Call::create([&](Node* n) { seen = n; })}));
    step(3);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seen, node_);
    // A stopped sequence never reaches its callback.
    node_->runAction(Sequence::create({Delay::create(0.1f), Call::create([&] { ++plain; })}));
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
        {Delay::create(1.0f), Call::create([keep = RefPtr<Recorder>(recorder)] { keep->plain(); })}));
    recorder->release();
    step();
    node_->stopAllActions();
    AutoreleasePool::framePool().clear();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(calls.empty());
}

} // namespace

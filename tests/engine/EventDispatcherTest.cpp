/*
 * Sends simulated touches, key events and named events through the running stage's dispatcher and
 * checks which listeners answer and in what order. In the touch tests the callbacks append to a
 * shared log, so one comparison covers both the order and the absence of calls. A touch goes down
 * first, and the answer to that call decides whether the listener hears of its later moves and its
 * end. Other tests change the listeners or the node tree between events, or from inside a
 * callback.
 */
#include "events/EventDispatcher.h"
#include "core/Stage.h"
#include "events/KeyEvent.h"
#include "events/KeyListener.h"
#include "events/NamedEvent.h"
#include "events/NamedEventListener.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/StageTouches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Starts an empty scene and runs one frame before each test body, so nodes that a test adds to the
// scene join a tree that is already on stage.
class EventDispatcherTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = Scene::create();
        Stage::getInstance()->startWithScene(scene_);
        step();
    }
    EventDispatcher* dispatcher() { return Stage::getInstance()->getEventDispatcher(); }

    // A node at z with a touch listener that records "<name>:<phase>" and claims when `claims` is true.
    Node* addTouchNode(const std::string& name, int z, bool claims, bool swallow, Node* parent = nullptr) {
        Node* node = Node::create();
        (parent ? parent : scene_)->addChild(node, z);
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The captures are copies, name included, because the callbacks run long after this method
        // has returned. The entry is logged before the answer is given, so a listener that refuses
        // a touch still shows up as asked.
        listener->onTouchBegan = [=, this](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [=, this](Touch*, Event*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [=, this](Touch*, Event*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [=, this](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        dispatcher()->addNodeListener(listener, node);
        return node;
    }

    Scene* scene_ = nullptr;
    testing_support::StageTouches touches_;
    std::vector<std::string> log_;
};

} // namespace

// The nodes are added out of z order, so the result cannot come from the order of adding. The
// front node claims and swallows at z 5, so neither the middle nor the back node is asked at all,
// although the back one would have claimed.
TEST_F(EventDispatcherTest, FrontMostNodeIsAskedFirstAndASwallowingClaimStopsTheTouch) {
    addTouchNode("back", 0, true, false);
    addTouchNode("front", 5, true, true);
    addTouchNode("middle", 2, false, false);
    touches_.down(1, {10, 10});
    touches_.move(1, {12, 10});
    touches_.up(1, {12, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST_F(EventDispatcherTest, NestedNodesAreAskedInReverseDrawingOrder) {
    // Drawn: c, c1, a1 (negative z: before its parent), a, a2, b, b1 (b arrived after a at the same z).
    Node* a = addTouchNode("a", 0, false, false);
    addTouchNode("a2", 0, false, false, a);
    addTouchNode("a1", -1, false, false, a);
    Node* b = addTouchNode("b", 0, false, false);
    addTouchNode("b1", 3, false, false, b);
    Node* c = addTouchNode("c", -2, false, false);
    addTouchNode("c1", 0, false, false, c);
    // Nodes off the running scene's tree are not asked.
    Node* offStage = Node::create();
    // No parent holds this node, so the test keeps its own reference until the release at the end.
    // Its child's z of 9 would put it early in the log if off-stage nodes counted.
    offStage->retain();
    addTouchNode("off", 9, false, false, offStage);
    touches_.down(1, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"b1:began", "b:began", "a2:began", "a:began", "a1:began",
                                              "c1:began", "c:began"}));
    offStage->release();
}

// Claiming and swallowing are separate: the front claim lets the touch travel on to the nodes
// behind. The middle node is asked but refuses, so it has no "ended" entry.
TEST_F(EventDispatcherTest, NonSwallowingClaimsShareTheTouchAndOnlyClaimersGetTheRest) {
    addTouchNode("back", 0, true, false);
    addTouchNode("middle", 2, false, false);
    addTouchNode("front", 5, true, false);
    touches_.down(1, {10, 10});
    touches_.up(1, {10, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began", "middle:began", "back:began", "front:ended",
                                              "back:ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    addTouchNode("node", 0, false, false);
    // Every listener here refuses the touch, so it passes through the whole line. Lower numbers
    // are asked first: -5, then -1, then the scene's nodes, then 3. They are registered in another
    // order to show that the number decides.
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = TouchListener::create();
        listener->onTouchBegan = [=, this](Touch*, Event*) {
            log_.push_back(name);
            return false;
        };
        dispatcher()->addFixedListener(listener, priority);
    };
    fixed("after", 3);
    fixed("first", -5);
    fixed("before", -1);
    touches_.down(1, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "before", "node:began", "after"}));
}

TEST_F(EventDispatcherTest, ListenersOffStageArePausedAndCleanupRemovesThem) {
    Node* node = addTouchNode("node", 0, true, true);
    node->retain();
    // Taken off without cleanup, the node keeps its listener, which stays silent until the node is
    // added again. The retain above keeps the node alive while it has no parent.
    node->removeFromParent(false);
    touches_.down(1, {0, 0});
    touches_.up(1, {0, 0});
    EXPECT_TRUE(log_.empty());
    scene_->addChild(node);
    touches_.down(1, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"node:began"}));
    // Touch 1 is still down and claimed here. Cleanup drops the listener for good, so neither the
    // end of touch 1 nor the new touch 2 adds to the log, even with the node back on stage.
    node->removeFromParent(true);
    scene_->addChild(node);
    touches_.up(1, {0, 0});
    touches_.down(2, {0, 0});
    EXPECT_EQ(log_.size(), 1u);
    node->release();
}

TEST_F(EventDispatcherTest, RemovingAndAddingListenersDuringDispatchIsSafe) {
    std::vector<std::string> calls;
    NamedEventListener* second = nullptr;
    dispatcher()->addNamedListener("ping", [&](NamedEvent*) {
        calls.push_back("first");
        // The variable is captured by reference because it is assigned only after this listener
        // has been registered; its value is read when the event is dispatched. The removal takes
        // effect within the running dispatch, while the listener added next waits for the
        // following one.
        dispatcher()->removeListener(second);
        dispatcher()->addNamedListener("ping", [&](NamedEvent*) { calls.push_back("added"); });
    });
    second = dispatcher()->addNamedListener("ping", [&](NamedEvent*) { calls.push_back("second"); });
    dispatcher()->dispatchNamed("ping");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    dispatcher()->removeNamedListeners("nothing");
    dispatcher()->dispatchNamed("ping");
    // This dispatch adds another "added" listener as well, but only the one from the dispatch
    // before is heard, hence a single entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    dispatcher()->removeNamedListeners("ping");
    calls.clear();
    dispatcher()->dispatchNamed("ping");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, ListenerRemovedByAnEarlierListenerOfTheSameTouchIsNotCalled) {
    Node* back = addTouchNode("back", 0, true, false);
    auto* front = TouchListener::create();
    front->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("front:began");
        dispatcher()->removeListenersOf(back);
        return false;
    };
    // The helper call gives the node a listener of its own before this one is attached, so the
    // node ends up with two. Both refuse the touch, which would therefore go on to the back node
    // had its listener not been removed.
    dispatcher()->addNodeListener(front, addTouchNode("frontNode", 9, false, false));
    touches_.down(1, {0, 0});
    // Listeners of one node are asked in the order they were added.
    EXPECT_EQ(log_, (std::vector<std::string>{"frontNode:began", "front:began"}));
}

TEST_F(EventDispatcherTest, KeyReleaseReachesKeyboardListeners) {
    std::vector<KeyEvent::KeyCode> released;
    auto* listener = KeyListener::create();
    listener->onKeyReleased = [&](KeyEvent::KeyCode key, Event*) { released.push_back(key); };
    dispatcher()->addNodeListener(listener, scene_);
    KeyEvent down(KeyEvent::KeyCode::KEY_BACK, true);
    KeyEvent up(KeyEvent::KeyCode::KEY_BACK, false);
    dispatcher()->dispatchEvent(&down);
    dispatcher()->dispatchEvent(&up);
    EXPECT_EQ(released, std::vector<KeyEvent::KeyCode>{KeyEvent::KeyCode::KEY_BACK});
}

#include "events/EventDispatcher.h"
#include "core/Director.h"
#include "events/EventCustom.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "events/TouchInput.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class EventDispatcherTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        step();
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A node at z with a touch listener that records "<name>:<phase>" and claims when `claims` is true.
    Node* addTouchNode(const std::string& name, int z, bool claims, bool swallow) {
        Node* node = Node::create();
        scene_->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [=, this](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [=, this](Touch*, Event*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [=, this](Touch*, Event*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [=, this](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    Scene* scene_ = nullptr;
    TouchInput touches_;
    std::vector<std::string> log_;
};

} // namespace

TEST_F(EventDispatcherTest, FrontMostNodeIsAskedFirstAndASwallowingClaimStopsTheTouch) {
    addTouchNode("back", 0, true, false);
    addTouchNode("front", 5, true, true);
    addTouchNode("middle", 2, false, false);
    touches_.down(1, {10, 10});
    touches_.move(1, {12, 10});
    touches_.up(1, {12, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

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
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [=, this](Touch*, Event*) {
            log_.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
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
    node->removeFromParentAndCleanup(false);
    touches_.down(1, {0, 0});
    touches_.up(1, {0, 0});
    EXPECT_TRUE(log_.empty());
    scene_->addChild(node);
    touches_.down(1, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"node:began"}));
    node->removeFromParentAndCleanup(true);
    scene_->addChild(node);
    touches_.up(1, {0, 0});
    touches_.down(2, {0, 0});
    EXPECT_EQ(log_.size(), 1u);
    node->release();
}

TEST_F(EventDispatcherTest, RemovingAndAddingListenersDuringDispatchIsSafe) {
    std::vector<std::string> calls;
    EventListenerCustom* second = nullptr;
    dispatcher()->addCustomEventListener("ping", [&](EventCustom*) {
        calls.push_back("first");
        dispatcher()->removeEventListener(second);
        dispatcher()->addCustomEventListener("ping", [&](EventCustom*) { calls.push_back("added"); });
    });
    second = dispatcher()->addCustomEventListener("ping", [&](EventCustom*) { calls.push_back("second"); });
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    dispatcher()->removeCustomEventListeners("nothing");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    dispatcher()->removeCustomEventListeners("ping");
    calls.clear();
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, ListenerRemovedByAnEarlierListenerOfTheSameTouchIsNotCalled) {
    Node* back = addTouchNode("back", 0, true, false);
    auto* front = EventListenerTouchOneByOne::create();
    front->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("front:began");
        dispatcher()->removeEventListenersForTarget(back);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(front, addTouchNode("frontNode", 9, false, false));
    touches_.down(1, {0, 0});
    // Listeners of one node are asked in the order they were added.
    EXPECT_EQ(log_, (std::vector<std::string>{"frontNode:began", "front:began"}));
}

TEST_F(EventDispatcherTest, KeyReleaseReachesKeyboardListeners) {
    std::vector<EventKeyboard::KeyCode> released;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](EventKeyboard::KeyCode key, Event*) { released.push_back(key); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher()->dispatchEvent(&down);
    dispatcher()->dispatchEvent(&up);
    EXPECT_EQ(released, std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK});
}

#include "skeleton/SkeletonPlayer.h"
#include "core/Stage.h"
#include "scene/Scene.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonFileReader.h"
#include "skeleton/SkeletonLibrary.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string describe(MovementEventType type) {
    switch (type) {
    case MovementEventType::Start:
        return "start";
    case MovementEventType::Complete:
        return "complete";
    case MovementEventType::LoopComplete:
        return "loop";
    }
    return "?";
}

// Plays the skeletons of the documented example file on a running scene and writes down every event.
class SkeletonPlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The example's sheet frames are not loaded here; their displays stay empty nodes.
        log_ = std::make_unique<testing_support::LogCapture>();
        Files::getInstance()->setAssetRoot(VANTREL_DOCS_DIR "/examples");
        ASSERT_TRUE(SkeletonLibrary::getInstance()->addFile("skeleton-example.json"));
        scene_ = Scene::create();
        Stage::getInstance()->startWithScene(scene_);
        step();
    }
    void TearDown() override {
        Files::destroyInstance();
        EngineFixture::TearDown();
        log_.reset();
    }

    // A skeleton of the example on stage at (100, 100), recording its events into events_.
    Skeleton* addArmature(const std::string& name) {
        Skeleton* armature = Skeleton::create(name);
        armature->setPosition(100, 100);
        scene_->addChild(armature);
        SkeletonPlayer* player = armature->getPlayer();
        player->setMovementEventCallback(
            [this](Skeleton*, MovementEventType type, const std::string& movement) {
                events_.push_back(describe(type) + " " + movement);
            });
        player->setFrameEventCallback([this](Bone* bone, const std::string& name, int origin, int current) {
            events_.push_back(name + " " + bone->getName() + " " + std::to_string(origin) + "/" +
                              std::to_string(current));
        });
        return armature;
    }

    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }

    std::unique_ptr<testing_support::LogCapture> log_;
    Scene* scene_ = nullptr;
    std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

TEST_F(SkeletonPlayerTest, HitRaisesEachFrameEventOncePerPassInOrderThenComplete) {
    Skeleton* armature = addArmature("bacteria");
    SkeletonPlayer* player = armature->getPlayer();
    EXPECT_EQ(player->getCurrentFrameIndex(), -1);
    ASSERT_TRUE(player->play("hit", -1, -1));
    EXPECT_TRUE(player->isPlaying());

    step(30);
    EXPECT_EQ(takeEvents(), (Events{"start hit", "monster_hit_each body 10/10", "monster_hit_end body 20/20",
                                    "complete hit"}));
    EXPECT_TRUE(player->isComplete());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getCurrentFrameIndex(), 29);
    step(10);
    EXPECT_TRUE(takeEvents().empty());

    // One step of a whole second passes every frame at once: each event still comes once, in order.
    player->play("hit");
    step(1, 1.0f);
    EXPECT_EQ(takeEvents(), (Events{"start hit", "monster_hit_each body 10/29", "monster_hit_end body 20/29",
                                    "complete hit"}));
    // The last frame's pose stays.
    EXPECT_FLOAT_EQ(armature->getBone("body")->getPose().opacity, 0.0f);
}

TEST_F(SkeletonPlayerTest, PauseHoldsTheFrameAndResumeGoesOnFromIt) {
    Skeleton* armature = addArmature("bacteria");
    SkeletonPlayer* player = armature->getPlayer();
    Bone* body = armature->getBone("body");
    player->play("hit");
    step(5);
    player->pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    step(10);
    EXPECT_EQ(player->getCurrentFrameIndex(), 5);
    EXPECT_FLOAT_EQ(body->getPose().x, 6.0f);
    player->resume();
    step(5);
    EXPECT_EQ(player->getCurrentFrameIndex(), 10);
    EXPECT_EQ(takeEvents(), (Events{"start hit", "monster_hit_each body 10/10"}));

    // Pausing from the event's own callback, inside a long step, holds the head at the event's frame;
    // the callback may also take itself away while it runs, and be given again before resuming.
    const std::string seen = "seen by the listener that pauses at each hit: ";
    auto pauseAtEach = [this, player, seen](Bone*, const std::string& name, int, int) {
        if (name == "monster_hit_each") {
            player->pause();
            player->setFrameEventCallback(nullptr);
        }
        events_.push_back(seen + name);
    };
    player->setFrameEventCallback(pauseAtEach);
    player->play("hit");
    step(1, 0.5f);
    EXPECT_EQ(takeEvents(), (Events{"start hit", seen + "monster_hit_each"}));
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(player->getCurrentFrameIndex(), 10);
    EXPECT_FLOAT_EQ(body->getPose().x, 12.0f);
    player->setFrameEventCallback(pauseAtEach);
    player->resume();
    step(10);
    EXPECT_EQ(takeEvents(), (Events{seen + "monster_hit_end"}));
    step(10);
    EXPECT_EQ(takeEvents(), (Events{"complete hit"}));
}

TEST_F(SkeletonPlayerTest, GoToFrameSkipsEarlierEventsAndRaisesThoseOfItsFrame) {
    Skeleton* armature = addArmature("bacteria");
    SkeletonPlayer* player = armature->getPlayer();
    player->play("hit");
    step(2);
    player->playFromFrame(20);
    EXPECT_EQ(player->getCurrentFrameIndex(), 20);
    EXPECT_FLOAT_EQ(armature->getBone("body")->getPose().opacity, 128.0f);
    step(10);
    EXPECT_EQ(takeEvents(), (Events{"start hit", "monster_hit_end body 20/21", "complete hit"}));

    // After the end the same movement can be entered again, paused.
    player->pauseAtFrame(5);
    EXPECT_TRUE(player->isPaused());
    step(3);
    EXPECT_EQ(player->getCurrentFrameIndex(), 5);
    player->resume();
    step(5);
    EXPECT_EQ(takeEvents(), (Events{"monster_hit_each body 10/10"}));

    player->playFromFrame(500);
    EXPECT_EQ(player->getCurrentFrameIndex(), 29);
    EXPECT_EQ(player->getRawDuration(), 30);
    EXPECT_EQ(player->getMovementFrameCount("appear"), 12);
    EXPECT_EQ(player->getMovementFrameCount("fly"), 0);
    EXPECT_FALSE(player->play("fly"));
    EXPECT_TRUE(log_->contains("armature bacteria: no movement \"fly\""));
    EXPECT_EQ(player->getCurrentMovementName(), "hit");
}

TEST_F(SkeletonPlayerTest, LoopingMovementRaisesLoopCompleteEachPassAndNeverCompletes) {
    Skeleton* armature = addArmature("bacteria");
    SkeletonPlayer* player = armature->getPlayer();
    // 40 frames at 30 frames per second: one pass takes 80 steps of 1/60 s.
    player->play("idle");
    step(79);
    EXPECT_EQ(takeEvents(), (Events{"start idle"}));
    step(1);
    EXPECT_EQ(takeEvents(), (Events{"loop idle"}));
    EXPECT_EQ(player->getCurrentFrameIndex(), 0);
    step(1, 3.0f);
    EXPECT_EQ(takeEvents(), (Events{"loop idle", "loop idle"}));
    EXPECT_EQ(player->getCurrentFrameIndex(), 10);
    EXPECT_TRUE(player->isPlaying());

    // Looping asked for by the caller: the frame events come again on every pass.
    player->playIndex(1, -1, 1);
    step(60);
    EXPECT_EQ(takeEvents(),
              (Events{"start hit", "monster_hit_each body 10/10", "monster_hit_end body 20/20", "loop hit",
                      "monster_hit_each body 10/10", "monster_hit_end body 20/20", "loop hit"}));
    // And a looping movement played once completes.
    player->play("idle", -1, 0);
    step(80);
    EXPECT_EQ(takeEvents(), (Events{"start idle", "complete idle"}));
    EXPECT_FALSE(player->playIndex(3));
}

TEST_F(SkeletonPlayerTest, BonesTweenBetweenKeyFramesAndCarryTheirChildren) {
    Skeleton* armature = addArmature("bacteria");
    SkeletonPlayer* player = armature->getPlayer();
    Bone* body = armature->getBone("body");
    Bone* eye = armature->getBone("eye");
    player->play("hit");
    step(5);
    EXPECT_FLOAT_EQ(body->getPose().x, 6.0f);
    // The eye holds its key frames instead of tweening.
    EXPECT_FLOAT_EQ(eye->getPose().scaleY, 1.0f);
    EXPECT_EQ(body->getDisplayIndex(), 0);
    step(10);
    EXPECT_FLOAT_EQ(body->getPose().x, 6.0f);
    EXPECT_FLOAT_EQ(body->getPose().opacity, 191.5f);
    EXPECT_FLOAT_EQ(eye->getPose().scaleY, 0.1f);
    EXPECT_EQ(body->getDisplayIndex(), 1);
    EXPECT_EQ(body->getDisplayNode()->getName(), "bacteria_body_hurt.png");
    // The eye rests 18 points above the body and moves and fades with it.
    Node* eyeDisplay = eye->getDisplayNode();
    ASSERT_NE(eyeDisplay, nullptr);
    EXPECT_TRUE(eyeDisplay->toWorld(Vec2::ZERO).fuzzyEquals({106, 118}, 1e-3f));
    EXPECT_EQ(eyeDisplay->getDisplayedOpacity(), 192);
    // The tail, drawn behind the body, keeps its rest pose in a movement that does not move it.
    EXPECT_FLOAT_EQ(armature->getBone("tail")->getPose().rotation, 10.0f);

    // The idle movement runs at 30 frames per second: 20 steps are 10 of its frames.
    player->play("idle", 0);
    step(20);
    EXPECT_NEAR(body->getPose().scaleX, 1.025f, 1e-4f);
    EXPECT_NEAR(armature->getBone("tail")->getPose().rotation, 0.0f, 1e-3f);
}

TEST_F(SkeletonPlayerTest, BlendFadesFromTheStandingPoseIntoTheMovement) {
    Skeleton* armature = addArmature("bacteria");
    SkeletonPlayer* player = armature->getPlayer();
    Bone* body = armature->getBone("body");
    player->play("appear");
    EXPECT_FLOAT_EQ(body->getPose().scaleX, 0.0f);
    player->play("hit", 10);
    EXPECT_FLOAT_EQ(body->getPose().scaleX, 0.0f);
    step(5);
    EXPECT_NEAR(body->getPose().scaleX, 0.5f, 1e-4f);
    EXPECT_NEAR(body->getPose().x, 3.0f, 1e-4f);
    step(5);
    EXPECT_FLOAT_EQ(body->getPose().scaleX, 1.0f);
    // The movement's own blend setting is used with -1: the idle movement blends over 4 frames.
    player->play("appear");
    player->play("idle");
    step(2);
    EXPECT_GT(body->getPose().scaleX, 0.0f);
    EXPECT_LT(body->getPose().scaleX, 1.0f);
}

TEST_F(SkeletonPlayerTest, DisplaysAreAddedChangedAndRemoved) {
    Skeleton* armature = addArmature("patient");
    Bone* mouth = armature->getBone("mouth");
    ASSERT_EQ(mouth->getDisplayCount(), 2u);
    EXPECT_EQ(mouth->getDisplayIndex(), 0);
    EXPECT_EQ(mouth->getDisplayNode()->getName(), "patient_mouth_shut.png");

    // The movement switches displays at its key frames.
    armature->getPlayer()->play("ani_normal_02");
    step(10);
    EXPECT_EQ(mouth->getDisplayIndex(), 1);
    Node* open = mouth->getDisplayNode();
    EXPECT_TRUE(mouth->changeDisplayWithName("patient_mouth_shut.png"));
    EXPECT_EQ(mouth->getDisplayIndex(), 0);
    EXPECT_EQ(open->getParent(), nullptr);

    // A new display put at index 1, shown, then the old display 0 dropped: the new one stays shown.
    Node* skin = Node::create();
    mouth->addDisplay(skin, 1);
    EXPECT_EQ(mouth->getDisplayCount(), 2u);
    EXPECT_TRUE(mouth->changeDisplayWithIndex(1));
    EXPECT_EQ(mouth->getDisplayNode(), skin);
    EXPECT_NE(skin->getParent(), nullptr);
    EXPECT_TRUE(mouth->removeDisplay(0));
    EXPECT_EQ(mouth->getDisplayCount(), 1u);
    EXPECT_EQ(mouth->getDisplayIndex(), 0);
    EXPECT_EQ(mouth->getDisplayNode(), skin);
    EXPECT_FALSE(mouth->changeDisplayWithIndex(3));
    EXPECT_TRUE(log_->contains("bone mouth: no display 3 to show"));
    EXPECT_FALSE(mouth->changeDisplayWithName("patient_mouth_shut.png"));
    EXPECT_FALSE(mouth->removeDisplay(1));

    // Replacing the shown display swaps it on screen; appending leaves the shown one alone.
    Node* other = Node::create();
    mouth->addDisplay(other, 0);
    EXPECT_EQ(skin->getParent(), nullptr);
    EXPECT_EQ(mouth->getDisplayNode(), other);
    mouth->addDisplay(Node::create(), -1);
    EXPECT_EQ(mouth->getDisplayCount(), 2u);
    EXPECT_EQ(mouth->getDisplayNode(), other);
    // Dropping the shown display leaves none shown; -1 also shows none.
    EXPECT_TRUE(mouth->removeDisplay(0));
    EXPECT_EQ(mouth->getDisplayIndex(), -1);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_TRUE(mouth->changeDisplayWithIndex(0));
    EXPECT_TRUE(mouth->changeDisplayWithIndex(-1));
    EXPECT_EQ(mouth->getDisplayNode(), nullptr);
}

TEST_F(SkeletonPlayerTest, BonePositionSetByTheGameAddsToTheAnimatedPose) {
    Skeleton* armature = addArmature("patient");
    Bone* eye = armature->getBone("eyeLeft");
    armature->getPlayer()->play("ani_normal_01");
    eye->setPosition(5, -1);
    step(30);
    // The head has risen 3 points; the eye rests at (-40, 30) on it and is moved by (5, -1) on top.
    EXPECT_FLOAT_EQ(armature->getBone("head")->getPose().y, 3.0f);
    EXPECT_EQ(eye->getPosition(), Vec2(5, -1));
    EXPECT_TRUE(eye->getDisplayNode()->toWorld(Vec2::ZERO).fuzzyEquals({65, 132}, 1e-3f));
    eye->setPosition(Vec2::ZERO);
    EXPECT_TRUE(eye->getDisplayNode()->toWorld(Vec2::ZERO).fuzzyEquals({60, 133}, 1e-3f));
}

TEST_F(SkeletonPlayerTest, SkeletonOffStageWaitsAndGoesOnWhenBack) {
    Skeleton* armature = addArmature("bacteria");
    armature->retain();
    SkeletonPlayer* player = armature->getPlayer();
    player->play("hit");
    step(5);
    // Removed with cleanup, as the game removes nodes.
    armature->removeFromParent();
    step(20);
    EXPECT_EQ(player->getCurrentFrameIndex(), 5);
    scene_->addChild(armature);
    step(5);
    EXPECT_EQ(player->getCurrentFrameIndex(), 10);
    EXPECT_EQ(takeEvents(), (Events{"start hit", "monster_hit_each body 10/10"}));
    armature->release();
}

// A listener in the game's style: member functions of a reference-counted object.
class Watcher : public Ref {
public:
    void onMovement(Skeleton* armature, MovementEventType type, const std::string& name) {
        seen.push_back(describe(type) + " " + name);
        if (type == MovementEventType::Complete && name == "hit") {
            armature->getPlayer()->play("appear");
        }
    }
    void onFrame(Bone* bone, const std::string& name, int, int) {
        seen.push_back(name);
        // The ailment's node goes away from inside its own event.
        bone->getSkeleton()->removeFromParent();
    }
    std::vector<std::string> seen;
};

TEST_F(SkeletonPlayerTest, CallbacksMayPlayAnotherMovementOrRemoveTheSkeleton) {
    Skeleton* armature = addArmature("bacteria");
    Watcher listener;
    auto onMovement = [&listener](Skeleton* a, MovementEventType type, const std::string& name) {
        listener.onMovement(a, type, name);
    };
    SkeletonPlayer* player = armature->getPlayer();
    player->setMovementEventCallback(onMovement);
    player->setFrameEventCallback([&listener](Bone* bone, const std::string& name, int a, int b) {
        listener.onFrame(bone, name, a, b);
    });
    player->play("hit");
    // The first event removes the skeleton, which then no longer steps.
    step(15);
    EXPECT_EQ(listener.seen, (Events{"start hit", "monster_hit_each"}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);

    armature = addArmature("bacteria");
    player = armature->getPlayer();
    player->setMovementEventCallback(onMovement);
    listener.seen.clear();
    player->play("hit");
    step(31);
    EXPECT_EQ(listener.seen, (Events{"start hit", "complete hit", "start appear"}));
    // Empty callbacks remove the callbacks.
    player->setMovementEventCallback({});
    player->setFrameEventCallback({});
    step(20);
    EXPECT_EQ(listener.seen.size(), 3u);
    EXPECT_TRUE(player->isComplete());
}

// A chain of three bones that fade on their own keys in the same frames: every display shows the product
// of the opacities above it (the skeleton's, set by the game, included), whatever changed in the frame.
TEST_F(SkeletonPlayerTest, OpacityOfEveryBoneAboveReachesADisplayInTheSameFrame) {
    auto track = [](const char* bone, int from, int to) {
        return std::string("\"") + bone + "\": [{\"frame\": 0, \"opacity\": " + std::to_string(from) +
               "}, {\"frame\": 10, \"opacity\": " + std::to_string(to) + "}]";
    };
    const std::string file =
        std::string(
            "{\"format\": \"vantrel-skeleton\", \"version\": 1, \"armatures\": [{\"name\": \"chain\", "
            "\"bones\": [{\"name\": \"root\", \"displays\": [\"r.png\"], \"display\": 0}, "
            "{\"name\": \"mid\", \"parent\": \"root\", \"displays\": [\"m.png\"], \"display\": 0}, "
            "{\"name\": \"tip\", \"parent\": \"mid\", \"displays\": [\"t.png\"], \"display\": 0}], "
            "\"movements\": [{\"name\": \"fade\", \"frames\": 11, \"bones\": {") +
        track("root", 255, 55) + ", " + track("mid", 255, 155) + ", " + track("tip", 200, 100) + "}}]}]}";
    std::vector<RefPtr<SkeletonData>> armatures;
    std::string fault;
    ASSERT_TRUE(SkeletonFileReader::parse(file, armatures, fault)) << fault;
    Skeleton* chain = Skeleton::createWithData(armatures[0].get());
    scene_->addChild(chain);
    chain->getPlayer()->play("fade");
    auto opacity = [](int from, int to, int frame) {
        return static_cast<int>(std::lround(from + (to - from) * frame / 10.0));
    };
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 6) {
            chain->setOpacity(128);
        }
        step();
        const int skeleton = frame >= 6 ? 128 : 255;
        const int root = opacity(255, 55, frame) * skeleton / 255;
        const int mid = opacity(255, 155, frame) * root / 255;
        const int tip = opacity(200, 100, frame) * mid / 255;
        EXPECT_EQ(chain->getBone("root")->getDisplayNode()->getDisplayedOpacity(), root);
        EXPECT_EQ(chain->getBone("mid")->getDisplayNode()->getDisplayedOpacity(), mid);
        EXPECT_EQ(chain->getBone("tip")->getDisplayNode()->getDisplayedOpacity(), tip);
    }
}

} // namespace

// The stage's services: made in one order, ended in the reverse order by engine::shutdown(), reached
// through their getInstance() without making a second stage while one ends, and by the nodes through
// NodeServices, which never makes a stage.
#include "audio/Audio.h"
#include "audio/RecordingAudioBackend.h"
#include "core/Scheduler.h"
#include "core/Stage.h"
#include "events/NotificationCenter.h"
#include "host/HostCalls.h"
#include "render/ShaderLibrary.h"
#include "render/TextureLibrary.h"
#include "scene/NodeServices.h"
#include "scene/Scene.h"
#include "scene/SheetLibrary.h"
#include "scene/Sprite.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLibrary.h"
#include "support/EndEngine.h"
#include "support/LogCapture.h"
#include "ui/EditorAnimation.h"
#include "ui/EditorAnimationLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Stage;

// Which of the stage's services are still there, in the order the stage makes them.
std::string liveServices() {
    const Stage* stage = Stage::getInstance();
    const bool live[] = {
        stage->getScheduler() != nullptr,
        stage->getActionRunner() != nullptr,
        stage->getEventDispatcher() != nullptr,
        stage->getNotificationCenter() != nullptr,
        stage->getHostCalls() != nullptr,
        stage->getSettings() != nullptr,
        stage->getAudio() != nullptr,
        stage->getShaderLibrary() != nullptr,
        stage->getTextureLibrary() != nullptr,
        stage->getSheetLibrary() != nullptr,
        stage->getSkeletonLibrary() != nullptr,
        stage->getEditorAnimationLibrary() != nullptr,
        stage->getLayoutFileReader() != nullptr,
    };
    std::string marks;
    for (bool on : live) {
        marks += on ? '+' : '-';
    }
    return marks;
}

using Journal = std::vector<std::pair<std::string, std::string>>;

// Notes, when its last holder lets it go, which services are still there.
struct Probe {
    Probe(std::string holder, Journal& journal)
        : holder(std::move(holder))
        , journal(journal) {}
    ~Probe() { journal.emplace_back(holder, liveServices()); }
    std::string holder;
    Journal& journal;
};

class ProbedAudioBackend : public engine::RecordingAudioBackend {
public:
    explicit ProbedAudioBackend(std::shared_ptr<Probe> probe)
        : probe_(std::move(probe)) {}

private:
    std::shared_ptr<Probe> probe_;
};

class ProbedScene : public engine::Scene {
public:
    explicit ProbedScene(Journal& journal)
        : journal_(journal) {}
    void onExit() override {
        journal_.emplace_back("running scene", liveServices());
        Scene::onExit();
    }

private:
    Journal& journal_;
};

class StageServicesTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::endEngine(); }
    void TearDown() override { testing_support::endEngine(); }
};

TEST_F(StageServicesTest, ShutdownEndsTheScenesFirstThenEachServiceInTheReverseOrderOfMaking) {
    Journal journal;
    auto probe = [&journal](const char* holder) { return std::make_shared<Probe>(holder, journal); };
    Stage* stage = Stage::getInstance();
    EXPECT_EQ(liveServices(), "+++++++++++++");

    auto* scene = new ProbedScene(journal);
    stage->startWithScene(scene);
    scene->release();
    stage->runFrame(1.0f / 60.0f);
    stage->getScheduler()->scheduleUpdate(this, 0, false, [held = probe("scheduler")](float) {});
    engine::NotificationCenter::getInstance()->addObserver(
        scene, [held = probe("notification centre")](engine::Ref*) {}, "probe", nullptr);
    engine::HostCalls::getInstance()->setCallObserver([held = probe("host calls")](const std::string&) {});
    engine::Audio::getInstance()->setBackend(std::make_unique<ProbedAudioBackend>(probe("audio")));
    engine::EditorAnimation* animation = engine::EditorAnimation::create("probe", 10.0f, {});
    animation->play([held = probe("editor-animation library")] {});
    engine::EditorAnimationLibrary::getInstance()->setAnimations("probe.json", {animation});

    engine::shutdown();

    // A holder of the stage's k-th service sees the k - 1 services made before it, and no later one.
    const Journal expected = {
        {"running scene", "+++++++++++++"},
        {"scheduler", "+++++++++++++"},
        {"editor-animation library", "+++++++++++--"},
        {"audio", "++++++-------"},
        {"host calls", "++++---------"},
        {"notification centre", "+++----------"},
    };
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(Stage::hasInstance());
}

TEST_F(StageServicesTest, AServiceAskedForWhileTheStageEndsMakesNoSecondStage) {
    // Asked for with no stage alive, a service makes the stage.
    ASSERT_FALSE(Stage::hasInstance());
    engine::HostCalls* host = engine::HostCalls::getInstance();
    EXPECT_TRUE(Stage::hasInstance());

    testing_support::LogCapture log;
    std::vector<bool> answered;
    struct AsksWhenDropped {
        std::vector<bool>& answered;
        ~AsksWhenDropped() {
            // The host calls end after the texture library and before the notification centre.
            answered.push_back(engine::TextureLibrary::getInstance() != nullptr);
            answered.push_back(engine::NotificationCenter::getInstance() != nullptr);
        }
    };
    host->setCallObserver([asks = std::make_shared<AsksWhenDropped>(answered)](const std::string&) {});
    engine::shutdown();

    EXPECT_EQ(answered, (std::vector<bool>{false, true}));
    EXPECT_EQ(log.count("the texture library asked for after the stage ended it"), 1);
    EXPECT_FALSE(Stage::hasInstance());
    // Ending again with no stage does nothing; the next service asked for makes a fresh stage.
    engine::shutdown();
    EXPECT_FALSE(Stage::hasInstance());
    EXPECT_EQ(engine::Audio::getInstance()->getBackend(), nullptr);
    EXPECT_TRUE(Stage::hasInstance());
}

TEST_F(StageServicesTest, NodesLoadFromTheStagesLibrariesAndFailWithoutAStage) {
    // With no stage, what a node loads fails with one assertion each, and no stage is made for it.
    testing_support::LogCapture log;
    EXPECT_EQ(engine::Sprite::create("picture.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createFromFrameName("frame.png"), nullptr);
    EXPECT_EQ(engine::Skeleton::create("figure"), nullptr);
    EXPECT_FALSE(Stage::hasInstance());
    EXPECT_EQ(log.count("the texture library asked for while no stage holds one"), 1);
    EXPECT_EQ(log.count("the sheet library asked for while no stage holds one"), 1);
    EXPECT_EQ(log.count("the skeleton library asked for while no stage holds one"), 1);

    // With a stage, the nodes' libraries are the stage's own.
    Stage* stage = Stage::getInstance();
    EXPECT_EQ(engine::NodeServices::textures(), stage->getTextureLibrary());
    EXPECT_EQ(engine::NodeServices::shaders(), stage->getShaderLibrary());
    EXPECT_EQ(engine::NodeServices::sheets(), stage->getSheetLibrary());
    EXPECT_EQ(engine::NodeServices::skeletons(), stage->getSkeletonLibrary());
}

} // namespace

// Start-up and teardown of the application: the view it sets up, the logo picture on the first frame,
// the start-up sequence exactly one frame later, the global tick, background and foreground, and what
// teardown leaves behind.
#include "GlobalSchedule.h"
#include "PSApplication.h"
#include "PSData/PSDataLevel.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSSoundMapping.h"
#include "PSData/PSStaticUITbl.h"
#include "PSScene/PSLayoutIds.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSSceneWorld.h"
#include "PSStartHook.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"

#include "audio/Audio.h"
#include "audio/RecordingAudioBackend.h"
#include "base/RefPtr.h"
#include "core/Stage.h"
#include "scene/Scene.h"
#include "storage/Settings.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"
#include "system/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A machine's update callback that notes the host bridge's timer as the machine sees it.
class TimerWatcher : public engine::Ref {
public:
    // Both lists grow by one entry per update, so equal indexes belong to the same tick. The timer
    // is sampled during the machine's update, which shows whether the bridge has already advanced
    // it in that frame.
    void update(float dt, BaseState*) {
        seen_dt.push_back(dt);
        seen_timer.push_back(PSDataLevel::sharedInstance()->pop_up_timer());
    }
    std::vector<float> seen_dt;
    std::vector<float> seen_timer;
};

// Builds a small but complete set of game data in a temporary folder and plays the host: it
// supplies the view, and the tests drive frames through step(). Engine-wide paths are saved first
// and restored last.
class StartUpTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* files = engine::Files::getInstance();
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(assets_.path());
        files->setSearchPaths({});
        // The files the game cannot start without: every table, a UI row for every layout (all on the
        // logo's file), a patient with a tool on each page.
        assets_.write("data/config.json", R"([{"Ani": "data/ani.json", "StaticRole": "data/role.json",
            "StaticItem": "data/item.json", "StaticMonster": "data/monster.json", "StaticUI": "data/ui.json",
            "Particle": "data/particle.json"}])");
        std::string layouts;
        for (int id = kLayoutIdFirst; id <= kLayoutIdLast; ++id) {
            // Puts a comma before every row but the first, giving {"ID": n, "File":
            // "ui/logo.json"},{...} for the array brackets added below. Wrapping the first piece
            // in std::string is what lets + join the literals.
            layouts += std::string(layouts.empty() ? "" : ",") + R"({"ID": )" + std::to_string(id) +
                       R"(, "File": "ui/logo.json"})";
        }
        assets_.write("data/ui.json", "[" + layouts + "]");
        assets_.write("data/ani.json", R"([{"AniID": 1, "AniFilePath": "ani/a.json", "AniName": "idle"}])");
        assets_.write("data/item.json", R"([{"ClassID": 1}])");
        assets_.write("data/monster.json", R"([{"ClassID": 1, "HitProcessParm": "{1}"}])");
        assets_.write("data/role.json", R"([{"ID": 1, "checkImg": "c.png", "uncheckImg": "u.png",
            "menuItem1": "{0}", "menuItem2": "{0}", "menuItem3": "{0}", "menuItem4": "{0}"}])");
        assets_.write("data/particle.json", R"([{"ID": 1, "ResFilePath": "p.plist"}])");
        assets_.write("ui/logo.json", R"({"version": 1, "root": {"class": "Panel", "size": [640, 960]}})");
        // The recording audio back-end decodes nothing: any bytes stand for a sound.
        for (int id = kSoundBgMusic; id <= kSoundLastEffect; ++id) {
            assets_.write(PSSoundMapping::getSoundPath(static_cast<PS_RES_SOUND_ID>(id)), "sound");
        }
        // Keeps the settings of each test in its own folder, so no saved sound switch carries over
        // from another run.
        engine::Settings::getInstance()->setFilePath(data_.path() + "settings.json");
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // Taken before the move, which empties backend. Audio owns the object, so the pointer is
        // of use only while the engine keeps this back-end.
        audio_ = backend.get();
        engine::Audio::getInstance()->setBackend(std::move(backend));
        // Stands in for the host's window factory. It notes the name and size asked for, such as
        // "name 480x800", and hands out window_, which the fixture owns. The lambda captures this,
        // so TearDown() has to unset it before the fixture goes.
        engine::View::setCreator([this](const std::string& name, const engine::Rect& rect, float) {
            created_.push_back(name + " " + std::to_string(static_cast<int>(rect.size.width)) + "x" +
                               std::to_string(static_cast<int>(rect.size.height)));
            return &window_;
        });
    }
    void TearDown() override {
        // Some tests shut the game down themselves and then come through here again, so Shutdown()
        // has to tolerate a second call.
        PSStartHook::Shutdown();
        engine::View::setCreator(nullptr);
        EngineFixture::TearDown();
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }
    // Follows the host's order: the context attributes are set before onLaunch() asks for a view.
    // No frame has run on return. Tests that need the tables, the tick or the first screen call
    // step(2) afterwards.
    PSApplication* Launch() {
        PSApplication* app = PSStartHook::Start(nullptr);
        app->contextAttributes();
        EXPECT_TRUE(app->onLaunch());
        return app;
    }

    // The logo picture is not among these assets: its absence is logged here.
    testing_support::LogCapture log_;
    testing_support::TempDir assets_;
    testing_support::TempDir data_;
    // The stage holds a plain pointer to this view, so it is a member that outlives TearDown().
    engine::View window_;
    std::vector<std::string> created_;
    engine::RecordingAudioBackend* audio_ = nullptr;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(StartUpTest, LaunchAsksTheHostForAViewWhenThereIsNone) {
    Launch();
    // Comparing the whole list also checks that the host was asked only once.
    EXPECT_EQ(created_, std::vector<std::string>{"Vantrel 480x800"});
    EXPECT_EQ(engine::Stage::getInstance()->getView(), &window_);
    // The design area does not follow the window: it is 640x1066 for this 480x800 view and for the
    // 1080x1920 one in the next test.
    EXPECT_EQ(window_.getDesignResolution(), engine::Size(640, 1066));
    EXPECT_EQ(engine::Application::getContextAttributes().stencilBits, 8);
    EXPECT_EQ(engine::Application::getContextAttributes().depthBits, 24);
    PSStartHook::Shutdown();
    engine::Stage::getInstance()->setView(nullptr);
}

TEST_F(StartUpTest, AViewTheHostMadeIsKeptAndGetsTheDesignArea) {
    engine::View host_view;
    host_view.setFrameSize(1080, 1920);
    // Starts from a size and policy that differ from the expected ones, so the checks below can
    // pass only if launching overwrites them.
    host_view.setDesignResolution(100, 100, engine::FitPolicy::Letterbox);
    engine::Stage::getInstance()->setView(&host_view);
    Launch();
    // With a view already on the stage, the creator must not be called.
    EXPECT_TRUE(created_.empty());
    EXPECT_EQ(host_view.getDesignResolution(), engine::Size(640, 1066));
    EXPECT_EQ(host_view.getFitPolicy(), engine::FitPolicy::Stretch);
    EXPECT_EQ(host_view.getContentScaleFactor(), 1.0f);
    EXPECT_EQ(engine::Stage::getInstance()->getView(), &host_view);
    // What the host's getContentDesignSize answers.
    EXPECT_EQ(engine::Stage::getInstance()->getDesignSize(), engine::Size(640, 1066));
    // host_view is local and is destroyed before TearDown() runs, so the game is shut down and the
    // stage made to forget the view while it still exists.
    PSStartHook::Shutdown();
    engine::Stage::getInstance()->setView(nullptr);
}

TEST_F(StartUpTest, StartUpRunsOnTheFrameAfterTheLogoPictureAndOnlyOnce) {
    Launch();
    engine::Stage* director = engine::Stage::getInstance();
    // Launching only queues the picture. It becomes the running scene on the first frame, so it is
    // looked up as the next scene here.
    engine::Scene* picture = director->getNextScene();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(dynamic_cast<PSSceneWorld*>(picture), nullptr);
    EXPECT_EQ(engine::Files::getInstance()->getSearchPaths(), std::vector<std::string>{"ui/bg640x1136/"});

    // Frame 1 shows the picture; nothing of the start-up has run.
    step();
    // The picture is not retained by this test. After the next frame it has been replaced, and the
    // pointer must not be used again.
    EXPECT_EQ(director->getRunningScene(), picture);
    EXPECT_FALSE(GlobalSchedule::IsRunning());
    EXPECT_EQ(PSSceneManager::SharedSceneManager()->current_scene(), nullptr);

    // Frame 2 runs it: search paths, configuration, tick, logo screen replacing the picture at once.
    step();
    // Start-up adds its three folders behind the one set at launch, so the picture's folder is
    // still searched first.
    EXPECT_EQ(engine::Files::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"ui/bg640x1136/", "ani/", "ui/", "data/"}));
    EXPECT_TRUE(GlobalSchedule::IsRunning());
    EXPECT_NE(PSStaticUITbl::SharedStaticUITbl()->static_ui(kLayoutLogo), nullptr);
    PSSceneWorld* world = PSSceneManager::SharedSceneManager()->current_scene();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(director->getRunningScene(), world);
    EXPECT_EQ(director->getFrameInterval(), 1.0f / 60.0f);
    // The sound manager exists and preloaded the sounds.
    EXPECT_FALSE(audio_->callsOf(engine::RecordingAudioBackend::Call::Kind::PreloadEffect).empty());

    // A second run of the start-up would show up in the next 30 frames as another world or as more
    // than four search paths.
    step(30);
    EXPECT_EQ(PSSceneManager::SharedSceneManager()->current_scene(), world);
    EXPECT_EQ(engine::Files::getInstance()->getSearchPaths().size(), 4u);
}

TEST_F(StartUpTest, SearchOrderPrefersTheEarlierPath) {
    assets_.write("ui/both.txt", "ui");
    assets_.write("data/both.txt", "data");
    Launch();
    // Two frames are needed because "ui/" and "data/" join the search paths only on the second.
    // "ui/" comes before "data/" there, so its copy is the one read.
    step(2);
    EXPECT_EQ(engine::Files::getInstance()->readText("both.txt"), "ui");
}

TEST_F(StartUpTest, TheTickRunsTheMachinesBeforeTheHostBridgeWithTheSameDt) {
    Launch();
    step(2);
    engine::RefPtr<TimerWatcher> watcher(new TimerWatcher());
    // A new object starts with one reference and RefPtr adds its own. Dropping the first leaves
    // the watcher owned by the RefPtr and by the machine's callback list.
    watcher->release();
    Fsm* machine = FsmScheduler::SharedFsmScheduler()->AddFsm();
    // The callback sits on the machine itself, so it runs without the machine having any child
    // state.
    machine->state_info().AddUpdateInfo(watcher.get(), AsStateMethod(&TimerWatcher::update));
    const float before = PSDataLevel::sharedInstance()->pop_up_timer();
    step(1, 0.25f);
    ASSERT_EQ(watcher->seen_timer.size(), 1u);
    EXPECT_FLOAT_EQ(watcher->seen_dt[0], 0.25f);
    // The machine still saw the old timer value, so the bridge had not yet run in that frame.
    // Afterwards the timer is 0.25 higher, the same dt that the machine was given.
    EXPECT_FLOAT_EQ(watcher->seen_timer[0], before);
    EXPECT_FLOAT_EQ(PSDataLevel::sharedInstance()->pop_up_timer(), before + 0.25f);
}

TEST_F(StartUpTest, TheGlobalTickRunsEveryFrameAcrossScreenSwitches) {
    Launch();
    step(2);
    const float start = PSDataLevel::sharedInstance()->pop_up_timer();
    PSSceneManager::SharedSceneManager()->GoToHomePageScreen();
    step(60);
    // Sixty frames of 1/60 second add up to 1. One frame skipped or counted twice during the
    // switch would be off by about 0.017, far outside the tolerance, which only absorbs rounding.
    EXPECT_NEAR(PSDataLevel::sharedInstance()->pop_up_timer(), start + 1.0f, 1e-3f);
}

TEST_F(StartUpTest, ComingBackFromTheBackgroundRestartsFramesAndTheMusic) {
    assets_.write(PSSoundMapping::getSoundPath(kSoundBgMusic), "music");
    PSApplication* app = Launch();
    step(2);
    // The music has to be playing before the background call, because resuming does not start
    // music that was not playing when it was paused.
    PSSoundManage::sharedInstance()->playMusic(kSoundBgMusic);
    app->onBackground();
    EXPECT_FALSE(engine::Stage::getInstance()->isRunningFrames());
    EXPECT_TRUE(audio_->isMusicPaused());
    app->onForeground();
    EXPECT_TRUE(engine::Stage::getInstance()->isRunningFrames());
    EXPECT_TRUE(audio_->isMusicPlaying());
}

TEST_F(StartUpTest, TeardownStopsTheTickAndEmptiesMachinesTablesAndScreens) {
    Launch();
    step(2);
    // Adds a machine so that the size of 0 checked below shows that teardown emptied the
    // scheduler.
    FsmScheduler::SharedFsmScheduler()->AddFsm();
    PSStartHook::Shutdown();
    // The game's teardown ends the engine last, with the stage and every service it owned.
    EXPECT_FALSE(engine::Stage::hasInstance());
    EXPECT_EQ(PSStartHook::application(), nullptr);
    EXPECT_FALSE(GlobalSchedule::IsRunning());
    // The shared objects can still be asked after teardown. What must be gone is their content:
    // machines, table rows, layouts and the current scene.
    EXPECT_EQ(FsmScheduler::SharedFsmScheduler()->size(), 0u);
    EXPECT_EQ(PSStaticUITbl::SharedStaticUITbl()->static_ui(kLayoutLogo), nullptr);
    EXPECT_EQ(PSLayoutManager::SharedLayoutManager()->GetLayout(kLayoutLogo), nullptr);
    EXPECT_EQ(PSSceneManager::SharedSceneManager()->current_scene(), nullptr);
    // The frames go on without the game: nothing it left behind runs.
    step(10);
}

} // namespace

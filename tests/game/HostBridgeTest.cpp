// The host bridge: every host method by its name and signature, what the game gets when the host lacks
// one, the timer that spaces full-screen advertisements, the native advertisement's backdrop, the
// rewarded video's result arriving on another thread, and the saved look of each dressing slot.
#include "PSData/PSDataLevel.h"
#include "PSData/PSSaveManage.h"

#include "core/Stage.h"
#include "host/FunctionTableHostBackend.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "host/HostNatives.h"
#include "scene/Scene.h"
#include "scene/SolidLayer.h"
#include "storage/Settings.h"
#include "support/EndEngine.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One call the host received: "method signature" and its arguments.
struct HostCall {
    std::string method;
    std::vector<engine::HostArgument> arguments;
};

// Gives each test a bridge whose host starts with no methods at all. Offer adds them one by one
// and records their calls in calls_, so a test that offers nothing sees how the bridge behaves
// when the host lacks a method.
class HostBridgeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<engine::FunctionTableHostBackend>();
        // The raw pointer is taken before ownership moves to HostCalls; it is good only while that
        // backend stays installed.
        host_ = backend.get();
        engine::HostCalls::getInstance()->setBackend(std::move(backend));
        PSDataLevel::createInstance();
    }
    void TearDown() override {
        // The bridge goes first, while the engine it works with is still up.
        PSDataLevel::deleteInstance();
        EngineFixture::TearDown();
    }
    PSDataLevel* bridge() const { return PSDataLevel::sharedInstance(); }

    // The host offers `method` with `signature`, records each call and answers `answer`.
    void Offer(const std::string& method, const std::string& signature, engine::HostResult answer = {}) {
        // The handler runs long after Offer has returned, so it holds copies of the strings and
        // the answer. It also holds the fixture's address, to reach calls_.
        host_->registerMethod(
            engine::kHostActivityClass, method, signature,
            [this, method, signature, answer](const std::vector<engine::HostArgument>& args) {
                calls_.push_back({method + " " + signature, args});
                return answer;
            });
    }
    std::vector<std::string> CalledMethods() const {
        std::vector<std::string> methods;
        for (const HostCall& call : calls_) {
            methods.push_back(call.method);
        }
        return methods;
    }
    void RunScene() {
        scene_ = engine::Scene::create();
        engine::Stage::getInstance()->startWithScene(scene_);
        // One frame runs so that the scene is in place before a test asks for a backdrop.
        step();
    }
    int LayerColorsIn(engine::Node* parent) const {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) {
            // Counts direct children only, which is where the bridge puts its backdrop.
            count += dynamic_cast<engine::SolidLayer*>(child) ? 1 : 0;
        }
        return count;
    }
    // Runs the pop-up timer through whole frames of game time.
    void TickFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 149.5 s makes 8970 frames. Only the bridge is ticked here; the stage does not
        // advance.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            bridge()->Tick(kFrame);
        }
    }
    // The host reports a video's result from a thread of its own, as the Android host does.
    static void CompleteVideoOnHostThread(int result, const std::string& name) {
        std::thread host([result, name] { engine::HostNatives::videoComplete(result, name); });
        // Joining means the result has been handed over by the time this returns, while no frame
        // has yet run on the main thread.
        host.join();
    }

    engine::FunctionTableHostBackend* host_ = nullptr;
    std::vector<HostCall> calls_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(HostBridgeTest, EveryOperationCallsItsHostMethodByNameSignatureAndArguments) {
    using Args = std::vector<engine::HostArgument>;
    struct Case {
        const char* method;
        const char* signature;
        std::function<void(PSDataLevel*)> operation;
        Args arguments;
    };
    const std::vector<Case> cases = {
        {"share", "()V", [](PSDataLevel* b) { b->share(); }, {}},
        {"comment", "()V", [](PSDataLevel* b) { b->comment(); }, {}},
        {"checkCanSaveImg", "()Z", [](PSDataLevel* b) { b->checkCanSaveImg(); }, {}},
        {"getCaptureImgPath", "()Ljava/lang/String;", [](PSDataLevel* b) { b->getCaptureImgPath(); }, {}},
        {"flushCameraEnviroment", "(Ljava/lang/String;)V",
         [](PSDataLevel* b) { b->FlushCapturePicture("/pics/a.png"); }, Args{std::string("/pics/a.png")}},
        {"sendEmail", "(Ljava/lang/String;)V", [](PSDataLevel* b) { b->shareToEmail("/pics/ü.png"); },
         Args{std::string("/pics/ü.png")}},
        {"showParentsMail", "()V", [](PSDataLevel* b) { b->ShowParentsMail(); }, {}},
        {"ExitGame", "()V", [](PSDataLevel* b) { b->ExitGame(); }, {}},
        {"showAndordTestLog", "(Ljava/lang/String;)V", [](PSDataLevel* b) { b->showAndordTestLog(nullptr); },
         Args{std::string()}},
        {"showBannerAD", "()V", [](PSDataLevel* b) { b->showBannerAD(); }, {}},
        {"hideBannerAD", "()V", [](PSDataLevel* b) { b->hideBannerAD(); }, {}},
        {"hasNaiveAd", "()Z", [](PSDataLevel* b) { b->HaveNativeAd(); }, {}},
        {"showNativeAd", "(IIII)V", [](PSDataLevel* b) { b->ShowNativeAdWithRect(1, 2, 3, 4); },
         Args{1, 2, 3, 4}},
        {"hideNativeAd", "()V", [](PSDataLevel* b) { b->HideNativeAd(); }, {}},
        {"hasVideoAd", "()Z", [](PSDataLevel* b) { b->CanPlayVideo(); }, {}},
        {"playVideo", "(Ljava/lang/String;)V", [](PSDataLevel* b) { b->PlayVideoAD("reward", nullptr); },
         Args{std::string("reward")}},
    };
    // All methods are offered before the first operation runs, so the count of one call below also
    // shows that an operation reaches no other method in the list.
    for (const Case& c : cases) {
        Offer(c.method, c.signature);
    }
    for (const Case& c : cases) {
        calls_.clear();
        c.operation(bridge());
        ASSERT_EQ(calls_.size(), 1u) << c.method;
        EXPECT_EQ(calls_[0].method, std::string(c.method) + " " + c.signature);
        EXPECT_EQ(calls_[0].arguments, c.arguments) << c.method;
    }
    // The full-screen advertisement, once the timer allows it.
    calls_.clear();
    Offer("showInterstitialAd", "()V");
    // The timer has to fill before ShowPopAD calls the host, and one tick of the cap's length is
    // enough.
    bridge()->Tick(PSDataLevel::kPopTimerCap);
    bridge()->ShowPopAD();
    EXPECT_EQ(CalledMethods(), std::vector<std::string>{"showInterstitialAd ()V"});
}

TEST_F(HostBridgeTest, WithoutTheHostsMethodsTheGameGetsItsFallbackAnswers) {
    // With nobody to ask, the three questions are answered yes and the path is empty.
    EXPECT_TRUE(bridge()->checkCanSaveImg());
    EXPECT_TRUE(bridge()->HaveNativeAd());
    EXPECT_TRUE(bridge()->CanPlayVideo());
    EXPECT_EQ(bridge()->getCaptureImgPath(), "");
    // Void methods do nothing, and the bridge's own state still follows.
    bridge()->Tick(PSDataLevel::kPopTimerCap);
    bridge()->ShowPopAD();
    // The timer starts over even though no host method was there to show anything.
    EXPECT_EQ(bridge()->pop_up_timer(), 0.0f);
    bridge()->PlayVideoAD("reward", [] {});
    // The callback is kept although no video could start; it waits for a result as usual.
    EXPECT_TRUE(bridge()->has_video_callback());
    RunScene();
    bridge()->ShowNativeAdWithRect(0, 0, 50, 50);
    advance(0.2f);
    ASSERT_NE(bridge()->backdrop(), nullptr);
    // Copied before hiding, because the bridge drops its own pointer then; the layer itself lives
    // on in the scene.
    engine::SolidLayer* backdrop = bridge()->backdrop();
    bridge()->HideNativeAd();
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(bridge()->backdrop(), nullptr);
}

TEST_F(HostBridgeTest, TheHostsAnswersReachTheGame) {
    // False is the opposite of the fallback answer, so a pass shows that the host was really
    // asked.
    engine::HostResult no;
    no.boolValue = false;
    for (const char* method : {"checkCanSaveImg", "hasNaiveAd", "hasVideoAd"}) {
        Offer(method, "()Z", no);
    }
    EXPECT_FALSE(bridge()->checkCanSaveImg());
    EXPECT_FALSE(bridge()->HaveNativeAd());
    EXPECT_FALSE(bridge()->CanPlayVideo());

    struct PathCase {
        std::optional<std::string> answer;
        std::string path;
    };
    // A host that returns no string at all and one that returns an empty string look the same to
    // the game. Text beyond ASCII passes through unchanged.
    for (const PathCase& c :
         std::vector<PathCase>{{std::nullopt, ""},
                               {std::string(), ""},
                               {std::string("/Pictures/Vantrel/é 1.png"), "/Pictures/Vantrel/é 1.png"}}) {
        engine::HostResult answer;
        answer.stringValue = c.answer;
        // Offering the same method and signature again replaces the earlier answer.
        Offer("getCaptureImgPath", "()Ljava/lang/String;", answer);
        EXPECT_EQ(bridge()->getCaptureImgPath(), c.path);
    }
}

TEST_F(HostBridgeTest, FullScreenAdvertisementsWaitForTheirTimeAndTheTimerIsCapped) {
    Offer("showInterstitialAd", "()V");
    // The timer starts at 30 s: the first advertisement may show 120 s of frames after start.
    TickFor(119.5f);
    // The timer stands at 30 + 119.5 = 149.5 s, just short of the 150 it needs; one more second
    // takes it to 150.5.
    bridge()->ShowPopAD();
    EXPECT_TRUE(calls_.empty());
    TickFor(1.0f);
    bridge()->ShowPopAD();
    EXPECT_EQ(calls_.size(), 1u);
    // The next one needs another 150 s.
    bridge()->ShowPopAD();
    TickFor(149.5f);
    // The timer began again at 0 with the advertisement shown, so 149.5 s falls short. This
    // refused request must not reset it, or the single second added next would not be enough.
    bridge()->ShowPopAD();
    EXPECT_EQ(calls_.size(), 1u);
    TickFor(1.0f);
    bridge()->ShowPopAD();
    EXPECT_EQ(calls_.size(), 2u);
    // A long pause owes no more than one advertisement.
    TickFor(400.0f);
    // Exact equality works because the timer is set to the cap rather than left a fraction of a
    // frame beyond it.
    EXPECT_EQ(bridge()->pop_up_timer(), PSDataLevel::kPopTimerCap);
    bridge()->Tick(1000.0f);
    EXPECT_EQ(bridge()->pop_up_timer(), PSDataLevel::kPopTimerCap);
    // The first request uses up the full timer and the second finds it at 0, so the total rises by
    // one, from 2 to 3.
    bridge()->ShowPopAD();
    bridge()->ShowPopAD();
    EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(HostBridgeTest, ABlackBackdropJoinsTheRunningSceneAfterATenthOfASecond) {
    Offer("showNativeAd", "(IIII)V");
    Offer("hideNativeAd", "()V");
    RunScene();
    bridge()->ShowNativeAdWithRect(40, 60, 300, 200);
    EXPECT_EQ(CalledMethods(), std::vector<std::string>{"showNativeAd (IIII)V"});
    // The host is called at once, while the backdrop follows after its delay.
    EXPECT_EQ(bridge()->backdrop(), nullptr);
    // Five frames at 60 a second make about 0.083 s; the two after them reach about 0.117 s and
    // pass the tenth.
    step(5);
    EXPECT_EQ(bridge()->backdrop(), nullptr) << "a tenth of a second has not passed";
    step(2);
    engine::SolidLayer* backdrop = bridge()->backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getParent(), scene_);
    EXPECT_EQ(backdrop->getLocalZOrder(), PSDataLevel::kBackdropZOrder);
    EXPECT_EQ(backdrop->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(40, 60));
    EXPECT_EQ(backdrop->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(backdrop->getOpacity(), 255);

    // A second request while it shows moves nothing and adds nothing, but is remembered.
    bridge()->ShowNativeAdWithRect(0, 0, 10, 10);
    // Waits well beyond the delay, so a second layer would have had time to appear.
    advance(0.3f);
    EXPECT_EQ(bridge()->backdrop(), backdrop);
    EXPECT_EQ(LayerColorsIn(scene_), 1);
    EXPECT_EQ(bridge()->native_ad_rect().width, 10);

    // Hidden and forgotten, but left in its scene.
    calls_.clear();
    bridge()->HideNativeAd();
    EXPECT_FALSE(backdrop->isVisible());
    // The layer still belongs to its scene, which is why the test may go on using the pointer
    // after the bridge has let go of it.
    EXPECT_EQ(backdrop->getParent(), scene_);
    EXPECT_EQ(bridge()->backdrop(), nullptr);
    EXPECT_EQ(CalledMethods(), std::vector<std::string>{"hideNativeAd ()V"});
    // With no backdrop, hiding only calls the host.
    calls_.clear();
    bridge()->HideNativeAd();
    EXPECT_EQ(CalledMethods(), std::vector<std::string>{"hideNativeAd ()V"});
}

TEST_F(HostBridgeTest, ABackdropLeavesWithItsSceneAndAnotherMayThenShow) {
    RunScene();
    bridge()->ShowNativeAdWithRect(0, 0, 100, 100);
    advance(0.2f);
    ASSERT_NE(bridge()->backdrop(), nullptr);
    engine::Scene* next = engine::Scene::create();
    // The old scene takes the backdrop with it. The bridge has to forget the layer at that point:
    // a stale pointer would make the next request look as if a backdrop were already showing.
    engine::Stage::getInstance()->switchScene(next);
    step();
    EXPECT_EQ(bridge()->backdrop(), nullptr);
    bridge()->ShowNativeAdWithRect(0, 0, 100, 100);
    advance(0.2f);
    ASSERT_NE(bridge()->backdrop(), nullptr);
    EXPECT_EQ(bridge()->backdrop()->getParent(), next);
}

TEST_F(HostBridgeTest, WithoutARunningSceneTheBackdropIsTriedThreeTimesMore) {
    bridge()->ShowNativeAdWithRect(0, 0, 100, 100);
    advance(1.0f);
    // The counter goes up with each failed try, the first one included, so it ends one above the
    // number of retries.
    EXPECT_EQ(bridge()->backdrop_retries(), PSDataLevel::kBackdropRetries + 1);
    EXPECT_EQ(bridge()->backdrop(), nullptr);

    // A scene that starts running between the tries gets the backdrop.
    bridge()->ShowNativeAdWithRect(5, 5, 100, 100);
    advance(0.15f);
    // A new request starts the count afresh: one failed try so far, not one more on top of the
    // earlier total.
    EXPECT_EQ(bridge()->backdrop_retries(), 1);
    RunScene();
    // Covers the next try, which finds the scene that has started in the meantime.
    advance(0.3f);
    ASSERT_NE(bridge()->backdrop(), nullptr);
    EXPECT_EQ(bridge()->backdrop()->getParent(), scene_);
}

TEST_F(HostBridgeTest, HidingBeforeTheBackdropArrivesKeepsItAway) {
    RunScene();
    bridge()->ShowNativeAdWithRect(0, 0, 100, 100);
    // Comes before the tenth of a second is over, so the waiting backdrop has to be called off;
    // hiding cannot rely on a layer being there.
    bridge()->HideNativeAd();
    advance(0.5f);
    EXPECT_EQ(bridge()->backdrop(), nullptr);
    EXPECT_EQ(LayerColorsIn(scene_), 0);
}

TEST_F(HostBridgeTest, AWatchedVideoRunsItsCallbackOnceOnTheMainThread) {
    Offer("playVideo", "(Ljava/lang/String;)V");
    int rewards = 0;
    std::thread::id rewarded_on;
    bridge()->PlayVideoAD("reward", [&] {
        ++rewards;
        rewarded_on = std::this_thread::get_id();
    });
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].arguments, std::vector<engine::HostArgument>{std::string("reward")});

    // Not watched to the end: the callback waits for another result.
    CompleteVideoOnHostThread(1, "reward");
    // Results are acted on in the main thread's frames, so a few have to run before the outcome
    // can be judged. A result of 1 leaves the callback in place.
    step(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(bridge()->has_video_callback());

    CompleteVideoOnHostThread(0, "reward");
    // The host's thread has already finished here, yet the count is still 0: the result only waits
    // for the next frame.
    EXPECT_EQ(rewards, 0) << "nothing runs on the host's thread";
    step(3);
    EXPECT_EQ(rewards, 1);
    // The callback may touch game objects freely because it runs on the thread that steps the
    // frames.
    EXPECT_EQ(rewarded_on, std::this_thread::get_id());
    EXPECT_FALSE(bridge()->has_video_callback());

    CompleteVideoOnHostThread(0, "reward");
    // The callback was used up by the first completed video, so a repeated result finds nothing to
    // run.
    step(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(HostBridgeTest, AVideoCallbackMayStartTheNextVideo) {
    int first = 0;
    int second = 0;
    // The callback stores a new one in the bridge while it is itself running. The bridge therefore
    // has to take the old callback out before calling it; clearing the slot afterwards would wipe
    // out the one for the second video.
    bridge()->PlayVideoAD("first", [&] {
        ++first;
        bridge()->PlayVideoAD("second", [&] { ++second; });
    });
    // Called directly on the main thread, so the callback has run by the time this returns and no
    // frame is needed.
    bridge()->videoResultCall("first", 0);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(bridge()->has_video_callback()) << "the new video's callback was dropped";
    bridge()->videoResultCall("second", 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(bridge()->has_video_callback());
}

TEST_F(HostBridgeTest, AVideoResultAfterTheBridgeIsGoneIsDropped) {
    bridge()->PlayVideoAD("reward", [] { FAIL() << "the callback of a destroyed bridge ran"; });
    CompleteVideoOnHostThread(0, "reward");
    // The result is still waiting for a frame when the bridge is replaced. Once step runs, the old
    // bridge and its callback are gone, and the new one must not inherit either.
    PSDataLevel::createInstance();
    step(3);
    EXPECT_FALSE(bridge()->has_video_callback());
}

TEST_F(HostBridgeTest, AVideoResultWhileNoStageLivesIsDroppedAndStartsNone) {
    testing_support::endEngine();
    {
        testing_support::LogCapture log;
        CompleteVideoOnHostThread(0, "reward");
        // Asks hasInstance because getInstance would itself create the stage whose absence is
        // being checked.
        EXPECT_FALSE(engine::Stage::hasInstance()) << "the host's thread created a stage";
        EXPECT_TRUE(log.contains("before the game started; dropped"));
    }
    // Results keep arriving while the main thread ends and starts stages: the hand-over never reaches a
    // stage that is being destroyed (the sanitizer build sees any such use) and never starts one itself.
    std::atomic<bool> done{false};
    // Result 1 is used throughout, so only the hand-over is exercised and no reward can run. The
    // flag is atomic because this thread sets it while the main loop reads it.
    std::thread host([&] {
        for (int i = 0; i < 300; ++i) {
            engine::HostNatives::videoComplete(1, "reward");
        }
        done.store(true);
    });
    while (!done.load()) {
        // Each round creates a stage through getInstance, runs one frame and destroys it again, so
        // results land before, during and after a stage's life.
        engine::Stage::getInstance()->runFrame(kFrame);
        testing_support::endEngine();
    }
    host.join();
    // The loop's last act was to end the engine, so a stage found here could only have come from
    // the host's thread.
    EXPECT_FALSE(engine::Stage::hasInstance());
}

TEST_F(HostBridgeTest, CurrentTimeIsFourteenDigitsOfTheLocalClock) {
    const std::string time = PSDataLevel::GetCurTime();
    ASSERT_TRUE(std::regex_match(time, std::regex("[0-9]{14}"))) << time;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char year_and_day[16];
    std::strftime(year_and_day, sizeof(year_and_day), "%Y%m%d", &local);
    // Only the eight digits of year, month and day are compared, since the clock is read a second
    // time and the later digits may have moved on.
    EXPECT_EQ(time.substr(0, 8), year_and_day);
}

// Works without the engine fixture: each test needs only a settings file of its own, in a folder
// that lasts until TearDown is over.
class SavedLookTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::getInstance()->setFilePath(dir_.path() + "settings.json"); }
    void TearDown() override {
        // Both shared objects are dropped along with the engine, so no look chosen in one test is
        // carried into another.
        PSDataLevel::deleteInstance();
        PSSaveManage::deleteInstance();
        testing_support::endEngine();
    }

    testing_support::TempDir dir_;
};

TEST_F(SavedLookTest, EachSlotReadsItsDefaultAndStoresUnderItsKey) {
    using Get = int (PSDataLevel::*)();
    using Set = void (PSDataLevel::*)(int);
    struct Slot {
        Get get;
        Set set;
        const char* key;
        int fallback;
    };
    // The last column is what the getter returns while the settings file holds nothing under that
    // key.
    const std::vector<Slot> slots = {
        {&PSDataLevel::getHerHair, &PSDataLevel::setHerHair, "WHICH_OF_HAIR", 3},
        {&PSDataLevel::getHerEye, &PSDataLevel::setHerEye, "WHICH_OF_EYE", 2},
        {&PSDataLevel::getHerLiner, &PSDataLevel::setHerLiner, "WHICH_OF_LINER", 3},
        {&PSDataLevel::getHerShadow, &PSDataLevel::setHerShadow, "WHICH_OF_SHADOW", 3},
        {&PSDataLevel::getHerMascara, &PSDataLevel::setHerMascara, "WHICH_OF_MASCARA", 1},
        {&PSDataLevel::getHerLash, &PSDataLevel::setHerLash, "WHICH_OF_LASH", 1},
        {&PSDataLevel::getHerBlusher, &PSDataLevel::setHerBlusher, "WHICH_OF_BLUSHER", 1},
        {&PSDataLevel::getHerLip1, &PSDataLevel::setHerLip1, "WHICH_OF_LIP1", 1},
        {&PSDataLevel::getHerLip2, &PSDataLevel::setHerLip2, "WHICH_OF_LIP2", 1},
        {&PSDataLevel::getHerEarring, &PSDataLevel::setHerEarring, "WHICH_OF_EARRING", 4},
        {&PSDataLevel::getHerNecklace, &PSDataLevel::setHerNecklace, "WHICH_OF_NECKLACE", 4},
        {&PSDataLevel::getHerDress, &PSDataLevel::setHerDress, "WHICH_OF_DRESS", 3},
        {&PSDataLevel::getHerTiara, &PSDataLevel::setHerTiara, "WHICH_OF_TIARA", 4},
        {&PSDataLevel::getHerShoes, &PSDataLevel::setHerShoes, "WHICH_OF_SHOES", 4},
        {&PSDataLevel::getHerBag, &PSDataLevel::setHerBag, "WHICH_OF_BAG", 4},
    };
    // No createInstance is called in this test; sharedInstance provides the bridge on first use.
    PSDataLevel* bridge = PSDataLevel::sharedInstance();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Each default is read after the earlier slots have been written, so two slots sharing a
        // key would show up here. The fifteen values written run from 20 to 34, all different and
        // all above the highest default, 4.
        EXPECT_EQ((bridge->*slots[i].get)(), slots[i].fallback) << slots[i].key;
        (bridge->*slots[i].set)(static_cast<int>(20 + i));
    }
    // Every value reached the settings file under its own key.
    engine::Settings::getInstance()->setFilePath(dir_.path() + "settings.json");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The fallback of -1 is never stored, so a missing key cannot pass for a saved value.
        EXPECT_EQ(engine::Settings::getInstance()->getInt(slots[i].key, -1), static_cast<int>(20 + i))
            << slots[i].key;
        EXPECT_EQ((bridge->*slots[i].get)(), static_cast<int>(20 + i)) << slots[i].key;
    }
}

} // namespace

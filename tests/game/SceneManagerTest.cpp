// Scene manager and scene worlds: which layouts each screen opens and closes, in which order they enter
// and exit, the fade between worlds, the layout registry, and the back key's rules.
#include "ScreenFixture.h"

#include "PSData/PSCoreFiles.h"
#include "PSData/PSDataLevel.h"
#include "PSData/PSSaveManage.h"
#include "PSData/PSSoundManage.h"
#include "PSScene/PSSceneWorld.h"

#include "actions/FadeTransition.h"
#include "audio/Audio.h"
#include "audio/RecordingAudioBackend.h"
#include "events/EventDispatcher.h"
#include "events/KeyEvent.h"
#include "host/FunctionTableHostBackend.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "storage/Settings.h"
#include "support/LogCapture.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include "core/Stage.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Widens the screen fixture by what the back key and the message box reach outside the scene
// framework: host calls, sound and settings. The tests ask the manager for a screen, let frames
// pass, and then read the lifecycle log, a world's queue or host_calls_.
class SceneManagerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto backend = std::make_unique<engine::FunctionTableHostBackend>();
        // The name is captured by value, so a call appends the method it was registered for, and
        // host_calls_ keeps the order across both methods.
        for (const char* method : {"ExitGame", "hideNativeAd"}) {
            backend->registerMethod(engine::kHostActivityClass, method, "()V", [this, method](const auto&) {
                host_calls_.push_back(method);
                return engine::HostResult{};
            });
        }
        engine::HostCalls::getInstance()->setBackend(std::move(backend));
        // The message box's buttons click: into a recording back-end, with settings kept apart.
        engine::Settings::getInstance()->setFilePath(dir.path() + "settings.json");
        engine::Audio::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    }
    // The three data singletons go before the base tear-down, which puts the former asset root and
    // search paths back as its last step.
    void TearDown() override {
        PSDataLevel::deleteInstance();
        PSSoundManage::deleteInstance();
        PSSaveManage::deleteInstance();
        ScreenFixture::TearDown();
    }
    // Long enough for a message box to shrink away and a switch's fade to end.
    void AnswerSettles() { advance(0.5f); }
    // A switch and enough frames for its fade to end.
    void Settle() { step(20); }
    // Sends the release alone, because that is the half of a key stroke the game acts on.
    void BackKey() { Key(engine::KeyEvent::KeyCode::KEY_BACK, false); }
    // The dispatcher runs its listeners before returning, so the event can live on the stack and
    // tests can read host_calls_ straight after a key, without a step.
    void Key(engine::KeyEvent::KeyCode code, bool pressed) {
        engine::KeyEvent key(code, pressed);
        engine::Stage::getInstance()->getEventDispatcher()->dispatchEvent(&key);
    }
    // Picks the layout ids of one record type out of a world's queue, in queue order. Despite the
    // name it serves for closing records as well as opening ones.
    std::vector<ELayoutId> OpenedIn(const PSSceneWorld* world, EHandleType type) const {
        std::vector<ELayoutId> ids;
        for (const LayoutRecord& record : world->translate_queue()) {
            if (record.type() == type) {
                ids.push_back(record.id());
            }
        }
        return ids;
    }

    // Grows through the whole test, so a later expectation has to include the earlier calls too.
    std::vector<std::string> host_calls_;
};

TEST_F(SceneManagerTest, FirstSwitchReplacesTheRunningSceneAtOnceLaterOnesFade) {
    engine::Stage* director = engine::Stage::getInstance();
    // A plain scene has to be running first, so that the logo switch has something to replace. The
    // next scene is then the world itself, with no transition around it.
    director->startWithScene(engine::Scene::create());
    step();
    manager()->GoToLogoScreen();
    EXPECT_EQ(director->getNextScene(), manager()->current_scene());
    step();
    EXPECT_EQ(director->getRunningScene(), manager()->current_scene());

    manager()->GoToHomePageScreen();
    // From the second switch on, the stage's next scene is a transition that wraps the world.
    // current_scene and running_screen already name the new screen, before a frame has passed.
    auto* fade = dynamic_cast<engine::FadeTransition*>(director->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    EXPECT_EQ(fade->getIncomingScene(), manager()->current_scene());
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
}

TEST_F(SceneManagerTest, GameScreenLayoutsEnterInOrderIntoTheGameLayerAtTheirZOrders) {
    manager()->GoToLogoScreen();
    step();
    manager()->GoToGameScreen();
    Settle();
    // Listed by order of entry, which is not the order of z: the message box comes fifth with
    // 1000, ahead of two layouts with 8.
    const std::vector<std::pair<ELayoutId, int>> expected = {
        {kLayoutGameBackground, 2}, {kLayoutGameContent, 3}, {kLayoutGameMenu, 7}, {kLayoutMenuFrame, 7},
        {kLayoutMessageBox, 1000},  {kLayoutSnapshot, 8},    {kLayoutGamePass, 8},
    };
    engine::Node* game_layer = manager()->current_scene()->getChildByTag(PSSceneManager::kGameLayerTag);
    ASSERT_NE(game_layer, nullptr);
    // IndexOf answers -1 for a line that was never logged, so starting from -1 makes a layout that
    // did not refresh fail the comparison, even the first one.
    long previous = -1;
    for (const auto& [id, z] : expected) {
        const long refreshed = IndexOf(std::to_string(id) + " refresh");
        EXPECT_GT(refreshed, previous) << id;
        previous = refreshed;
        PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->ui()->getParent(), game_layer) << id;
        EXPECT_EQ(layout->ui()->getLocalZOrder(), z) << id;
    }
}

TEST_F(SceneManagerTest, LeavingTheGameClosesItsLayoutsAndTheSharedBoxMovesToTheNewWorld) {
    manager()->GoToLogoScreen();
    step();
    manager()->GoToGameScreen();
    Settle();
    PSSceneWorld* game_world = manager()->current_scene();
    // A reference of the test's own keeps the outgoing world alive while its queue and child count
    // are read after the switch.
    game_world->retain();
    manager()->GoToRoleSelectScreen();
    // The message box belongs to both screens, so it stands in the closing records of the old
    // world and again in the opening records of the new one.
    EXPECT_EQ(
        OpenedIn(game_world, kHandleClose),
        (std::vector<ELayoutId>{kLayoutGameBackground, kLayoutGameContent, kLayoutGameMenu, kLayoutMenuFrame,
                                kLayoutMessageBox, kLayoutSnapshot, kLayoutGamePass}));
    EXPECT_EQ(OpenedIn(manager()->current_scene(), kHandleOpen),
              (std::vector<ELayoutId>{kLayoutRoleSelect, kLayoutMessageBox}));
    // The outgoing world is emptied at once.
    EXPECT_EQ(game_world->getChildrenCount(), 0u);
    game_world->release();
    Settle();
    PSLayout* box = PSLayoutManager::SharedLayoutManager()->GetLayout(kLayoutMessageBox);
    EXPECT_EQ(box->ui()->getParent(),
              manager()->current_scene()->getChildByTag(PSSceneManager::kGameLayerTag));
    // One game layout and the role selection are sampled: the first was closed once by leaving,
    // the second has only been entered and must have no close.
    EXPECT_EQ(CountOf("6 close"), 1);
    EXPECT_EQ(CountOf("3 close"), 0);
}

TEST_F(SceneManagerTest, ASharedLayoutEntersTheNewWorldBeforeItExitsTheOldAndOpensAgain) {
    manager()->GoToLogoScreen();
    step();
    manager()->GoToHomePageScreen();
    Settle();
    EXPECT_TRUE(manager()->IsBackKeyEnable());
    // InitUI runs once per layout, whatever the visits.
    EXPECT_EQ(CountOf("8 init"), 1);
    // Emptying the log limits the counts below to the second visit, so finding no "8 init" at the
    // end proves that the box's logic was reused.
    log.clear();

    manager()->GoToRoleSelectScreen();
    // The switch call itself turns the back key off. It stays off during the fade and is on again
    // once the new world has settled.
    EXPECT_FALSE(manager()->IsBackKeyEnable());
    step(2);
    // Entered with the fade's start, the old world still on stage.
    EXPECT_EQ(CountOf("8 refresh"), 1);
    EXPECT_EQ(CountOf("8 close"), 0);
    EXPECT_FALSE(manager()->IsBackKeyEnable());
    Settle();
    // The refresh was found above, so its index is not -1. A close or open that never came would
    // give -1 and fail these comparisons as well.
    EXPECT_LT(IndexOf("8 refresh"), IndexOf("8 close"));
    EXPECT_LT(IndexOf("8 refresh"), IndexOf("8 open"));
    EXPECT_EQ(CountOf("2 close"), 1);
    EXPECT_TRUE(manager()->IsBackKeyEnable());
    EXPECT_EQ(CountOf("8 init"), 0);
}

TEST_F(SceneManagerTest, OpenComesOnALaterFrameAndDiesWithAWorldThatLeftFirst) {
    manager()->GoToLogoScreen();
    step();
    // The home page opens half a second after it enters.
    PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutHomePage);
    // Adding the layout before the switch gives access to its logic while the delay can still take
    // effect. The registry makes a layout once, so the world gets this same one.
    LogicOf<RecordingLogic<PSLayoutLogic>>(kLayoutHomePage)->in_duration = 0.5f;
    manager()->GoToHomePageScreen();
    step(2);
    EXPECT_EQ(CountOf("2 refresh"), 1);
    EXPECT_EQ(CountOf("2 open"), 0);
    // Another switch before the home page opened: its world leaves with the fade, taking the open along.
    manager()->GoToRoleSelectScreen();
    // At sixty frames a second, 90 frames are 1.5 seconds, well past the half second delay. An
    // open that had outlived its world would have been logged by now.
    step(90);
    EXPECT_EQ(CountOf("2 open"), 0);
    EXPECT_EQ(CountOf("3 open"), 1);

    // Left alone, the same layout opens.
    manager()->GoToHomePageScreen();
    step(90);
    // Two refreshes are one per visit, while the single open belongs to the second visit alone.
    EXPECT_EQ(CountOf("2 refresh"), 2);
    EXPECT_EQ(CountOf("2 open"), 1);
}

TEST_F(SceneManagerTest, TouchesOfTheGameLayoutsCloseAndOpenTogether) {
    manager()->GoToLogoScreen();
    step();
    manager()->GoToGameScreen();
    Settle();
    manager()->CloseTouchble();
    auto enabled = [](ELayoutId id) {
        return PSLayoutManager::SharedLayoutManager()->GetLayout(id)->ui()->isEnabled();
    };
    // These four lose their touches, whereas the background, the message box and the snapshot
    // below keep theirs. The box can thus still be answered while the game itself is closed to
    // touches.
    for (ELayoutId id : {kLayoutGameContent, kLayoutGameMenu, kLayoutMenuFrame, kLayoutGamePass}) {
        EXPECT_FALSE(enabled(id)) << id;
    }
    for (ELayoutId id : {kLayoutGameBackground, kLayoutMessageBox, kLayoutSnapshot}) {
        EXPECT_TRUE(enabled(id)) << id;
    }
    manager()->OpenTouchble();
    EXPECT_TRUE(enabled(kLayoutGameMenu));
}

TEST_F(SceneManagerTest, BackKeyDoesNothingOnTheLogoScreenOrWhileDisabled) {
    manager()->GoToLogoScreen();
    step(20);
    // Turning the key on by hand makes sure that it is the logo screen's rule, and not the
    // disabled key, that leaves the release without effect.
    manager()->SetBackKeyEnable(true);
    BackKey();
    step();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenLogo);
    EXPECT_TRUE(host_calls_.empty());

    manager()->GoToHomePageScreen();
    // Two frames into the switch the fade is still running, so the key is off. An empty
    // host_calls_ shows that the home page's ExitGame did not run early.
    step(2);
    EXPECT_FALSE(manager()->IsBackKeyEnable());
    BackKey();
    EXPECT_TRUE(host_calls_.empty());
}

TEST_F(SceneManagerTest, BackKeyLeavesFromHomeAndGoesHomeFromPatientSelection) {
    // The overlays exist from loading on.
    PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutSnapshot);
    manager()->GoToLogoScreen();
    step();
    manager()->GoToHomePageScreen();
    Settle();
    BackKey();
    EXPECT_EQ(host_calls_, std::vector<std::string>{"ExitGame"});

    manager()->GoToRoleSelectScreen();
    Settle();
    BackKey();
    // No step is needed, because running_screen changes as soon as the switch is asked for. The
    // call list gains hideNativeAd but no second ExitGame: from here the key goes home and does
    // not leave the game.
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
    EXPECT_EQ(host_calls_, (std::vector<std::string>{"ExitGame", "hideNativeAd"}));
}

TEST_F(SceneManagerTest, OnlyTheReleaseOfTheBackKeyActs) {
    using Code = engine::KeyEvent::KeyCode;
    manager()->GoToLogoScreen();
    step();
    manager()->GoToRoleSelectScreen();
    Settle();
    // Both halves of the stroke are sent for the other keys, so neither their press nor their
    // release may switch the screen or call the host.
    for (Code other : {Code::KEY_MENU, Code::KEY_ENTER, Code::KEY_SPACE, Code::KEY_S}) {
        Key(other, true);
        Key(other, false);
    }
    // A press without its release. The frames that follow give a delayed reaction time to show up.
    Key(Code::KEY_BACK, true);
    Settle();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);
    EXPECT_TRUE(host_calls_.empty());
    // The same world still answers the back key itself.
    BackKey();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
}

TEST_F(SceneManagerTest, BackKeyInTheGameAnswersTheBoxSkipsTheLevelCompleteClosesThePhotoOrAsks) {
    manager()->GoToLogoScreen();
    step();
    manager()->GoToGameScreen();
    Settle();
    auto* box = LogicOf<RecordingMessageBox>(kLayoutMessageBox);
    auto* snapshot = LogicOf<StandInSnapshot>(kLayoutSnapshot);
    auto* pass = LogicOf<StandInGamePass>(kLayoutGamePass);
    // The steps below go through all three pointers, so the test stops here if one of the logics
    // was not found.
    ASSERT_TRUE(box && snapshot && pass);

    // Everything up at once: the box is answered first, with its default (no), and nothing else happens.
    int yes = 0;
    int no = 0;
    box->ShowMsgWithYN(
        "Really?", [&yes](engine::NamedEvent*) { ++yes; }, [&no](engine::NamedEvent*) { ++no; });
    // With the level complete and the photo also up, the first key has three candidates, and the
    // unchanged hide count shows that it went no further than the box.
    pass->set_on_game_pass(true);
    snapshot->shown = true;
    BackKey();
    AnswerSettles();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(box->IsShowMsg());
    EXPECT_EQ(snapshot->hides, 0);

    // The box is gone but the level complete is still up. It takes the key without visible effect:
    // the photo is not hidden and no question appears.
    BackKey();
    EXPECT_EQ(snapshot->hides, 0);
    EXPECT_FALSE(box->IsShowMsg());

    // The photo has counted as shown all along, so lifting the level complete is enough for the
    // next key to reach it.
    pass->set_on_game_pass(false);
    BackKey();
    EXPECT_EQ(snapshot->hides, 1);

    // Nothing up: the box asks before leaving, and yes leaves for patient selection.
    snapshot->shown = false;
    BackKey();
    ASSERT_TRUE(box->IsShowMsg());
    // The recording logic kept the panel it was wired to, which lets the test look up the label
    // and read the question from it.
    auto* text = dynamic_cast<engine::TextWidget*>(box->root_->findWidget("Label_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), PSSceneWorld::kLeaveGameQuestion);
    // Calls the button's handler directly in place of a touch. Two waits follow: one for the box
    // to shrink away, one for the fade of the switch that the answer starts.
    box->HandleOkBtn();
    AnswerSettles();
    Settle();
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);
    // Still 1 from the first box: the later question did not run the old "no" callback again.
    EXPECT_EQ(no, 1);
}

TEST_F(SceneManagerTest, BackKeyAsksTheBoxTheLevelCompleteAndThePhotoInThatOrderUntilOneTakesIt) {
    manager()->GoToLogoScreen();
    step();
    manager()->GoToGameScreen();
    Settle();
    auto* box = LogicOf<RecordingMessageBox>(kLayoutMessageBox);
    auto* snapshot = LogicOf<StandInSnapshot>(kLayoutSnapshot);
    auto* pass = LogicOf<StandInGamePass>(kLayoutGamePass);
    ASSERT_TRUE(box && snapshot && pass);
    struct Case {
        const char* up;
        LifecycleLog asked;
    };
    // The game's other layouts (5, 6, 7, 4) are never asked.
    const Case cases[] = {
        {"box", {"8 back"}},
        {"level complete", {"8 back", "10 back"}},
        {"photo", {"8 back", "10 back", "9 back"}},
        {"nothing", {"8 back", "10 back", "9 back"}},
    };
    for (const Case& c : cases) {
        const std::string up = c.up;
        if (up == "box") {
            box->ShowMsgWithOk("Hello", {});
        }
        // Both flags are set anew from the case's name, so nothing a former case had up carries
        // over.
        pass->set_on_game_pass(up == "level complete");
        snapshot->shown = up == "photo";
        log.clear();
        BackKey();
        LifecycleLog asked;
        // Other lifecycle lines may be logged while the key is handled. Only those ending in "
        // back" tell who was asked, and copying keeps their order.
        std::copy_if(log.begin(), log.end(), std::back_inserter(asked),
                     [](const std::string& line) { return line.ends_with(" back"); });
        EXPECT_EQ(asked, c.asked) << c.up;
        EXPECT_EQ(snapshot->hides, up == "photo" ? 1 : 0) << c.up;
        snapshot->hides = 0;
        // A shown box was answered; only with nothing up does the game's own rule ask before leaving.
        AnswerSettles();
        EXPECT_EQ(box->IsShowMsg(), up == "nothing") << c.up;
        // In the case with nothing up the leave question is now open. Declining it keeps the game
        // as the running screen, which the last check expects of all cases.
        if (box->IsShowMsg()) {
            box->HandleCancelBtn();
            AnswerSettles();
        }
        EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame) << c.up;
    }
}

TEST_F(SceneManagerTest, RegistryMakesEachLayoutOnceAndKeepsIt) {
    PSLayoutManager* layouts = PSLayoutManager::SharedLayoutManager();
    // Looking up a layout does not make it: before AddLayout the answer is null.
    EXPECT_EQ(layouts->GetLayout(kLayoutGameMenu), nullptr);
    EXPECT_FALSE(layouts->ExsitLayout(kLayoutGameMenu));
    PSLayout* first = layouts->AddLayout(kLayoutGameMenu);
    // The second call returns the first layout and does not wire it again, hence the single "7
    // init" below.
    EXPECT_EQ(layouts->AddLayout(kLayoutGameMenu), first);
    EXPECT_EQ(first->zorder(), 7);
    EXPECT_EQ(CountOf("7 init"), 1);
    layouts->RemoveLayout(kLayoutGameMenu);
    EXPECT_EQ(layouts->GetLayout(kLayoutGameMenu), nullptr);

    // A layout made outside the registry reads the file it is given, whatever the UI table names.
    PSLayout* outside = PSLayout::Create(kLayoutGameMenu, "ui/l3.json");
    ASSERT_NE(outside->ui(), nullptr);
    EXPECT_EQ(outside->ui()->getName(), "Panel_3");
    // The z order follows the id and not the file: it is 7 for the game menu, although the tree
    // came from the file written for id 3.
    EXPECT_EQ(outside->zorder(), 7);
    EXPECT_EQ(layouts->GetLayout(kLayoutGameMenu), nullptr);
}

TEST_F(SceneManagerTest, EditorAnimationsAreThoseOfTheLayoutsOwnFile) {
    // Has to be written before AddLayout, which reads the file. The animation ends at frame 6 of
    // 60 a second, so it lasts 0.1 seconds.
    dir.write("ui/l2.json",
              R"({"version": 1, "root": {"class": "Panel", "name": "Panel_2", "size": [10, 10]},
        "animations": [{"name": "pop", "fps": 60, "timelines": [{"target": "", "frames": [
            {"frame": 0, "scale": [0, 0]}, {"frame": 6, "scale": [1, 1]}]}]}]})");
    manager()->GoToLogoScreen();
    step();
    PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutHomePage);
    auto* logic = LogicOf<RecordingLogic<PSLayoutLogic>>(kLayoutHomePage);
    EXPECT_NE(logic->GetUIAnimation("pop"), nullptr);
    EXPECT_EQ(logic->GetUIAnimation("spin"), nullptr);
    logic->PlayUIAnimation("pop", AsMember(&RecordingLogic<PSLayoutLogic>::Finished));
    // Eight frames reach past the end at frame 6, so the callback has run once.
    step(8);
    EXPECT_EQ(CountOf("2 finished"), 1);
    logic->PlayUIAnimation("pop", AsMember(&RecordingLogic<PSLayoutLogic>::Finished));
    step(2);
    // Stopped two frames into the six. The further eight would have covered the rest, so the
    // unchanged count shows that a stopped animation does not call back.
    logic->StopUIAnimation("pop");
    step(8);
    EXPECT_EQ(CountOf("2 finished"), 1);
}

// No screen can be played without its layout: one whose file gives no tree is refused (one line, and the
// run ends) and an empty panel stands in, which its logic does not wire.
TEST_F(SceneManagerTest, ALayoutWithoutAReadableFileIsRefusedAndAnEmptyPanelStandsIn) {
    // Well-formed JSON, but its root is an ImageWidget where the fixture's layout files have a
    // Panel.
    dir.write("ui/l4.json", R"({"version": 1, "root": {"class": "ImageWidget"}})");
    testing_support::LogCapture capture;
    PSLayout* broken = PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutMenuFrame);
    ASSERT_NE(broken->ui(), nullptr);
    EXPECT_EQ(broken->ui()->getChildrenCount(), 0u);
    // root_ is set only in InitUI, so null here means that the logic was never wired to the empty
    // panel.
    EXPECT_EQ(LogicOf<RecordingLogic<PSLayoutLogic>>(kLayoutMenuFrame)->root_, nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("ui/l4.json"));
    EXPECT_TRUE(capture.contains("the game cannot play without it and stops"));
    EXPECT_TRUE(PSCoreFiles::Refused());
    EXPECT_TRUE(engine::Stage::getInstance()->isEndRequested());
    EXPECT_EQ(engine::Stage::getInstance()->getEndStatus(), PSCoreFiles::kRefusedStatus);

    // Without a table row: asserted, and still a panel.
    PSStaticUITbl::SharedStaticUITbl()->Clear();
    PSLayout* unnamed = PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutSnapshot);
    EXPECT_NE(unnamed->ui(), nullptr);
    EXPECT_TRUE(capture.contains("no UI table row"));
}

} // namespace

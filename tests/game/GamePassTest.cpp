// The level-complete overlay on its shipped layout over the game screen: EnterGamePass shows the card,
// title and words and, only 0.3 s later, the turning shadow and the two buttons; a button squashes, the
// card disappears, the overlay hides and 0.1 s later the game flow machine gets the replay event once,
// or goes to the drawing menu; IsOnGamePass (and with it the back key's swallowing) holds from
// EnterGamePass until the card has gone; the trace says "level complete".
#include "OverlayFixture.h"

#include "PSData/PSGameIds.h"
#include "PSData/PSRuntimeInfo.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "StateMachine/StateCallback.h"

#include "core/Trace.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the game flow machine's events, with the game clock of each.
class EventRecorder : public engine::Ref {
public:
    void OnEvent(int event_id) { events.push_back(event_id); }
    std::vector<int> events;
};

class GamePassTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        // The game content (a stand-in here) would start the machine; the test listens to it instead.
        fsm()->set_active(true);
        fsm()->state_info().AddEventInfo(kGameEventGameReplay, &recorder_,
                                         AsStateMethod(&EventRecorder::OnEvent));
        Tick();
    }
    void TearDown() override {
        fsm()->state_info().ClearEventInfos();
        OverlayFixture::TearDown();
    }
    static Fsm* fsm() { return PSRuntimeInfo::SharedRuntimeInfo()->game_fsm(); }
    static void Tick() { FsmScheduler::SharedFsmScheduler()->Tick(kFrame); }
    engine::Widget* Widget(const char* name) const { return In(kLayoutGamePass, name); }
    // Frames with the machines ticked, as the global tick does.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            step();
            Tick();
        }
    }
    // Taps the button and runs until the card has gone (the squash, then the disappearance).
    void PressAndWaitForTheCardToGo(const char* button) {
        Tap(Widget(button));
        for (int frame = 0; frame < 120 && game_pass()->IsOnGamePass(); ++frame) {
            step();
            Tick();
        }
        ASSERT_FALSE(game_pass()->IsOnGamePass());
    }

    EventRecorder recorder_;
};

TEST_F(GamePassTest, TheCardComesFirstAndTheButtonsOnlyAfterAThirdOfASecond) {
    EXPECT_FALSE(RootOf(kLayoutGamePass)->isVisible());
    EXPECT_FALSE(game_pass()->IsOnGamePass());
    engine::Trace::setEnabled(true);
    testing::internal::CaptureStdout();
    audio->clearCalls();
    game_pass()->EnterGamePass();
    const std::string trace = testing::internal::GetCapturedStdout();
    engine::Trace::setEnabled(false);
    EXPECT_NE(trace.find("level complete"), std::string::npos) << trace;
    EXPECT_TRUE(game_pass()->IsOnGamePass());
    EXPECT_TRUE(RootOf(kLayoutGamePass)->isVisible());
    EXPECT_EQ(SoundsOf("sound/android/select_role.ogg"), 1);
    // The card at the centre of the screen, 20 points up; the shadow 40.
    EXPECT_EQ(WorldOf(Widget("Image_bg")), engine::Vec2(320, 553));
    EXPECT_EQ(WorldOf(Widget("Image_shadow")), engine::Vec2(320, 573));
    EXPECT_FALSE(game_pass()->is_ad_layout());

    // A tap where the replay button will be does nothing while it is hidden.
    const engine::Vec2 replay = WorldOf(Widget("Button_reset"));
    Run(0.1f);
    EXPECT_TRUE(Widget("Image_bg")->isVisible());
    EXPECT_FALSE(Widget("Button_reset")->isVisible());
    EXPECT_FALSE(Widget("Button_photograph")->isVisible());
    EXPECT_FALSE(Widget("Image_shadow")->isVisible());
    Tap(replay);
    Run(0.1f);
    EXPECT_FALSE(Widget("Button_reset")->isVisible());
    EXPECT_TRUE(game_pass()->IsOnGamePass());

    // Then they come in, and the shadow turns for as long as the overlay is up.
    Run(0.15f);
    EXPECT_TRUE(Widget("Button_reset")->isVisible());
    EXPECT_TRUE(Widget("Button_photograph")->isVisible());
    EXPECT_TRUE(Widget("Image_shadow")->isVisible());
    Run(1.0f);
    const float turned = Widget("Image_shadow")->getRotation();
    Run(0.5f);
    EXPECT_NE(Widget("Image_shadow")->getRotation(), turned);
    EXPECT_FLOAT_EQ(Widget("Button_reset")->getScaleX(), 1.0f);
    EXPECT_TRUE(recorder_.events.empty());
}

TEST_F(GamePassTest, ReplaySendsTheReplayEventOnceATenthOfASecondAfterTheCardHasGone) {
    game_pass()->EnterGamePass();
    Run(1.0f);
    ASSERT_TRUE(Widget("Button_reset")->isVisible());
    // Held until the card has gone: the back key is swallowed and the game stays.
    BackKey();
    EXPECT_FALSE(box()->IsShowMsg());
    audio->clearCalls();
    host_calls.clear();
    PressAndWaitForTheCardToGo("Button_reset");
    EXPECT_EQ(SoundsOf("sound/android/button.ogg"), 1);
    EXPECT_FALSE(RootOf(kLayoutGamePass)->isVisible());
    EXPECT_TRUE(Called("hideNativeAd"));
    EXPECT_TRUE(recorder_.events.empty());
    Run(0.05f);
    EXPECT_TRUE(recorder_.events.empty());
    Run(0.1f);
    EXPECT_EQ(recorder_.events, std::vector<int>{kGameEventGameReplay});
    Run(1.0f);
    EXPECT_EQ(recorder_.events.size(), 1u);
    // The overlay gone, the back key asks before leaving the game again.
    BackKey();
    EXPECT_TRUE(box()->IsShowMsg());
}

TEST_F(GamePassTest, PhotographSendsTheMachineToTheDrawingMenu) {
    game_pass()->EnterGamePass();
    Run(1.0f);
    PressAndWaitForTheCardToGo("Button_photograph");
    EXPECT_NE(fsm()->current_state_id(), kGameStateDrawMenu);
    Run(0.2f);
    EXPECT_EQ(fsm()->current_state_id(), kGameStateDrawMenu);
    EXPECT_TRUE(recorder_.events.empty());
}

TEST_F(GamePassTest, BothButtonsPressedOneAfterTheOtherLeadToOnlyTheLastChoice) {
    game_pass()->EnterGamePass();
    Run(1.0f);
    Tap(Widget("Button_reset"));
    Run(0.1f);
    Tap(Widget("Button_photograph"));
    Run(1.5f);
    EXPECT_FALSE(game_pass()->IsOnGamePass());
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(fsm()->current_state_id(), kGameStateDrawMenu);
}

TEST_F(GamePassTest, ANewVisitHidesTheOverlayAndTheAdvertisingPlacesMoveTheCardUp) {
    game_pass()->EnterGamePass();
    game_pass()->RefreshLayoutForAd();
    EXPECT_TRUE(game_pass()->is_ad_layout());
    EXPECT_EQ(WorldOf(Widget("Image_bg")), engine::Vec2(320, 783));
    EXPECT_EQ(WorldOf(Widget("Image_shadow")), engine::Vec2(320, 803));
    game_pass()->HandleNativeAd();
    EXPECT_EQ(WorldOf(Widget("Image_bg")), engine::Vec2(320, 553));
    game_pass()->RefreshData();
    EXPECT_FALSE(game_pass()->IsOnGamePass());
    EXPECT_FALSE(RootOf(kLayoutGamePass)->isVisible());
    // The buttons' delayed entrance finds the overlay gone and leaves them hidden.
    Run(0.5f);
    EXPECT_FALSE(Widget("Button_reset")->isVisible());
}

} // namespace

// The message box on the shipped layout file, over the shipped front screens: the OK box and the yes/no
// box pop up, shrink away when answered and only then run exactly the answer pressed; the answers travel
// as custom events by their fixed names; the screen below takes no touches while a box is up and takes
// them again before the answer runs; the back key answers with the default button; the first answer
// stands while the box shrinks; a box shown from an answer keeps its own answer.
#include "FrontScreensFixture.h"

#include "PSData/PSDataLevel.h"

#include "events/EventDispatcher.h"
#include "events/KeyEvent.h"
#include "events/NamedEvent.h"
#include "events/NamedEventListener.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Answer = PSMessageBoxScreen::Answer;

class MessageBoxScreenTest : public FrontScreensFixture {
protected:
    engine::Widget* Widget(const char* name) const { return Find<engine::Widget>(kLayoutMessageBox, name); }
    engine::Widget* Card() const { return Widget("ImageView_bg"); }
    std::string TextWidget() const {
        return Find<engine::TextWidget>(kLayoutMessageBox, "Label_text")->getString();
    }
    bool Visible(const char* name) const { return Widget(name)->isVisible(); }
    // Long enough for a box to pop up, or to shrink away.
    void Pops() { advance(0.55f); }
    void Press(const char* button) {
        Tap(Widget(button));
        Pops();
    }
    static engine::EventDispatcher* Dispatcher() {
        return engine::Stage::getInstance()->getEventDispatcher();
    }
    // Whether any listener of the box's four events is left.
    static bool AnyBoxListener() {
        for (const char* name : {"ok_event_native", "ok_event", "cancel_event_native", "cancel_event"}) {
            if (Dispatcher()->hasListener(name)) {
                return true;
            }
        }
        return false;
    }
    // Whether the game screen's layouts below the box take touches (the level-complete overlay is made
    // only when the game screen first shows).
    static bool GameTouchable() {
        for (ELayoutId id : {kLayoutGameContent, kLayoutGameMenu, kLayoutMenuFrame}) {
            if (!PSLayoutManager::SharedLayoutManager()->GetLayout(id)->ui()->isEnabled()) {
                return false;
            }
        }
        return true;
    }
    bool Called(const std::string& method) const {
        return std::find(host_calls.begin(), host_calls.end(), method) != host_calls.end();
    }
};

TEST_F(MessageBoxScreenTest, OkBoxPopsUpAndRunsItsAnswerOnceAfterItHasGoneAndTouchesAreBack) {
    ASSERT_FALSE(box()->IsShowMsg());
    int answers = 0;
    bool gone_before_answer = false;
    box()->ShowMsgWithOk("Saved!", [&](engine::NamedEvent*) {
        ++answers;
        gone_before_answer = !box()->IsShowMsg() && GameTouchable();
    });
    EXPECT_TRUE(box()->IsShowMsg());
    EXPECT_FALSE(GameTouchable());
    EXPECT_EQ(TextWidget(), "Saved!");
    EXPECT_TRUE(Visible("Button_ok"));
    EXPECT_FALSE(Visible("Button_yes"));
    EXPECT_FALSE(Visible("Button_no"));
    // The card grows from nothing.
    EXPECT_FLOAT_EQ(Card()->getScale(), 0.0f);
    Pops();
    EXPECT_FLOAT_EQ(Card()->getScale(), 1.0f);

    audio->clearCalls();
    host_calls.clear();
    Tap(Widget("Button_ok"));
    EXPECT_EQ(SoundsOf("sound/android/button.ogg"), 1);
    EXPECT_EQ(box()->last_choice(), PSMessageBoxScreen::kChoiceOk);
    EXPECT_TRUE(Called("hideNativeAd"));
    // Shrinking: still shown, the answer not run yet.
    advance(0.2f);
    EXPECT_TRUE(box()->IsShowMsg());
    EXPECT_EQ(answers, 0);
    EXPECT_NE(Card()->getScale(), 1.0f);
    advance(0.3f);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(gone_before_answer);
    EXPECT_FALSE(box()->IsShowMsg());
    EXPECT_TRUE(GameTouchable());
    EXPECT_FALSE(AnyBoxListener());
    // The next box starts without the old answer.
    box()->ShowMsgWithOk("Again", nullptr);
    Pops();
    Press("Button_ok");
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(box()->IsShowMsg());
}

TEST_F(MessageBoxScreenTest, YesNoBoxRunsExactlyTheAnswerPressed) {
    struct Case {
        const char* button;
        int yes;
        int no;
        int choice;
    };
    for (const Case& c : {Case{"Button_yes", 1, 0, 0}, Case{"Button_no", 0, 1, 1}}) {
        int yes = 0;
        int no = 0;
        box()->ShowMsgWithYN(
            "Are you sure?", [&yes](engine::NamedEvent*) { ++yes; }, [&no](engine::NamedEvent*) { ++no; });
        EXPECT_FALSE(Visible("Button_ok"));
        EXPECT_TRUE(Visible("Button_yes"));
        EXPECT_TRUE(Visible("Button_no"));
        EXPECT_EQ(TextWidget(), "Are you sure?");
        Pops();
        Press(c.button);
        EXPECT_EQ(yes, c.yes) << c.button;
        EXPECT_EQ(no, c.no) << c.button;
        EXPECT_EQ(box()->last_choice(), c.choice) << c.button;
        EXPECT_FALSE(box()->IsShowMsg());
        EXPECT_FALSE(AnyBoxListener());
    }
}

TEST_F(MessageBoxScreenTest, AYesNoBoxHidesTheBannerAndAsksForAPopUpOnlyWhenOneIsDue) {
    host_calls.clear();
    box()->ShowMsgWithYN("First?", nullptr, nullptr);
    EXPECT_TRUE(Called("hideBannerAD"));
    EXPECT_FALSE(Called("showInterstitialAd"));
    Pops();
    Press("Button_no");

    PSDataLevel::sharedInstance()->Tick(150.0f);
    box()->RefreshLayoutForAd();
    const engine::Vec2 raised = Card()->getPosition();
    box()->ShowMsgWithYN("Second?", nullptr, nullptr);
    EXPECT_TRUE(Called("showInterstitialAd"));
    EXPECT_EQ(PSDataLevel::sharedInstance()->pop_up_timer(), 0.0f);
    // The card comes back down from where an advertisement had pushed it.
    EXPECT_EQ(Card()->getPosition(), raised - engine::Vec2(0, 180));
    EXPECT_EQ(Card()->getPosition(), engine::Vec2(320, 533));
}

TEST_F(MessageBoxScreenTest, AnswersTravelAsTheFourNamedCustomEvents) {
    std::vector<std::string> seen;
    std::vector<engine::NamedEventListener*> spies;
    for (const char* name : {"ok_event_native", "ok_event", "cancel_event_native", "cancel_event"}) {
        spies.push_back(Dispatcher()->addNamedListener(name, [&seen, name](engine::NamedEvent* event) {
            seen.push_back(name + std::string(event->getName() == name ? "" : " (misnamed)"));
        }));
    }
    // The button raises its event at once; the box's own answer comes when it has gone.
    box()->ShowMsgWithYN("Sure?", nullptr, nullptr);
    Pops();
    Tap(Widget("Button_no"));
    EXPECT_EQ(seen, std::vector<std::string>{"cancel_event_native"});
    Pops();
    EXPECT_EQ(seen, (std::vector<std::string>{"cancel_event_native", "cancel_event"}));

    // OK and yes raise the same pair.
    for (const char* button : {"Button_ok", "Button_yes"}) {
        seen.clear();
        if (button == std::string("Button_ok")) {
            box()->ShowMsgWithOk("Done", nullptr);
        } else {
            box()->ShowMsgWithYN("Sure?", nullptr, nullptr);
        }
        Pops();
        Press(button);
        EXPECT_EQ(seen, (std::vector<std::string>{"ok_event_native", "ok_event"})) << button;
    }
    for (engine::NamedEventListener* spy : spies) {
        Dispatcher()->removeListener(spy);
    }
}

TEST_F(MessageBoxScreenTest, TheGameBelowTakesNoTouchWhileTheBoxIsUp) {
    manager()->GoToGameScreen();
    step(20);
    // The game menu's panel (a stand-in here) counts the touches that reach it.
    engine::Panel* menu = PSLayoutManager::SharedLayoutManager()->GetLayout(kLayoutGameMenu)->ui();
    menu->setContentSize({640, 1066});
    menu->setTouchEnabled(true);
    int touches = 0;
    menu->addTouchEventListener([&touches](engine::Ref*, engine::Widget::TouchEventType type) {
        touches += type == engine::Widget::TouchEventType::ENDED ? 1 : 0;
    });
    const engine::Vec2 below_the_card(320, 100);
    box()->ShowMsgWithOk("Wait", nullptr);
    Pops();
    Tap(below_the_card);
    EXPECT_EQ(touches, 0);
    EXPECT_TRUE(box()->IsShowMsg());

    Press("Button_ok");
    Tap(below_the_card);
    EXPECT_EQ(touches, 1);
}

TEST_F(MessageBoxScreenTest, TheBackKeyAndTheDefaultButtonAnswerNoToAQuestionAndOkOtherwise) {
    manager()->GoToRoleSelectScreen();
    step(20);
    int yes = 0;
    int no = 0;
    int ok = 0;
    box()->ShowMsgWithYN(
        "Leave?", [&yes](engine::NamedEvent*) { ++yes; }, [&no](engine::NamedEvent*) { ++no; });
    Pops();
    engine::KeyEvent back(engine::KeyEvent::KeyCode::KEY_BACK, false);
    Dispatcher()->dispatchEvent(&back);
    Pops();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    // The box took the key: patient selection is still up.
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);

    box()->ShowMsgWithOk("Fine.", [&ok](engine::NamedEvent*) { ++ok; });
    Pops();
    box()->HandleDefaultBtn();
    Pops();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(box()->IsShowMsg());
}

TEST_F(MessageBoxScreenTest, TheFirstAnswerStandsWhileTheBoxShrinksAway) {
    manager()->GoToRoleSelectScreen();
    step(20);
    // What comes while the box shrinks after the first answer.
    enum class Then { BackKey, Yes, No };
    struct Case {
        const char* first;
        Then then;
        int yes;
        int no;
    };
    const Case cases[] = {
        {"Button_yes", Then::BackKey, 1, 0},
        {"Button_yes", Then::No, 1, 0},
        {"Button_no", Then::Yes, 0, 1},
        {"Button_no", Then::BackKey, 0, 1},
    };
    for (const Case& c : cases) {
        int yes = 0;
        int no = 0;
        box()->ShowMsgWithYN(
            "Leave?", [&yes](engine::NamedEvent*) { ++yes; }, [&no](engine::NamedEvent*) { ++no; });
        Pops();
        audio->clearCalls();
        Tap(Widget(c.first));
        advance(0.2f);
        ASSERT_TRUE(box()->IsShowMsg()) << c.first;
        if (c.then == Then::BackKey) {
            engine::KeyEvent back(engine::KeyEvent::KeyCode::KEY_BACK, false);
            Dispatcher()->dispatchEvent(&back);
        } else {
            Tap(Widget(c.then == Then::Yes ? "Button_yes" : "Button_no"));
        }
        Pops();
        EXPECT_EQ(yes, c.yes) << c.first;
        EXPECT_EQ(no, c.no) << c.first;
        EXPECT_EQ(box()->last_choice(),
                  c.no == 1 ? PSMessageBoxScreen::kChoiceCancel : PSMessageBoxScreen::kChoiceOk)
            << c.first;
        // Only the first press was heard, and the screen below stayed.
        EXPECT_EQ(SoundsOf("sound/android/button.ogg"), 1) << c.first;
        EXPECT_FALSE(box()->IsShowMsg()) << c.first;
        EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect) << c.first;
    }
}

TEST_F(MessageBoxScreenTest, ABoxShownFromAnAnswerKeepsItsOwnAnswer) {
    int second = 0;
    box()->ShowMsgWithOk("One", [&](engine::NamedEvent*) {
        box()->ShowMsgWithOk("Two", [&second](engine::NamedEvent*) { ++second; });
    });
    Pops();
    Press("Button_ok");
    ASSERT_TRUE(box()->IsShowMsg());
    EXPECT_EQ(TextWidget(), "Two");
    EXPECT_FALSE(GameTouchable());
    Pops();
    Press("Button_ok");
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(box()->IsShowMsg());
    EXPECT_TRUE(GameTouchable());
    EXPECT_FALSE(AnyBoxListener());
}

} // namespace

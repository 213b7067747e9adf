// The home page on the shipped layout file and tables, reached through the loading screen as in the game:
// the music, the fitted widgets, the two animations, and the buttons, which act when a tap is released
// on them: a squash, then the button click, then their work. The sound switch persists.
#include "ShippedScreenFixture.h"

#include "PSData/PSSaveMapping.h"

#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "support/StageTouches.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kClick = "sound/android/button.ogg";
constexpr const char* kMusic = "sound/android/bg.mp3";
// A squash lasts 0.6 s; this covers it with a frame to spare.
constexpr float kSquash = 0.6f + 2.0f / 60.0f;

class HomePageScreenTest : public ShippedScreenFixture {
protected:
    PSHomePageScreen* home() const { return LogicOf<PSHomePageScreen>(kLayoutHomePage); }
    engine::Button* Button(const std::string& name) const {
        return Find<engine::Button>(kLayoutHomePage, name);
    }
    engine::Vec2 Centre(const std::string& name) const {
        engine::Button* button = Button(name);
        EXPECT_NE(button, nullptr) << name;
        return button ? button->getParent()->toWorld(button->getPosition()) : engine::Vec2::ZERO;
    }
    void Tap(const std::string& name) {
        touches_.down(1, Centre(name));
        step();
        touches_.up(1, Centre(name));
        step();
    }
    std::size_t Clicks() const { return Plays(kClick).size(); }

    testing_support::StageTouches touches_;
};

} // namespace

TEST_F(HomePageScreenTest, MusicStartsWithThePageWhenSoundIsOnOnly) {
    for (bool on : {true, false}) {
        StartWithSound(on);
        LoadTheGame();
        EXPECT_EQ(Plays(kMusic).size(), on ? 1u : 0u) << on;
        if (on) {
            EXPECT_TRUE(Plays(kMusic).front().loop);
        }
        EXPECT_EQ(Button("Button_music_on")->isVisible(), on);
        EXPECT_EQ(Button("Button_music_off")->isVisible(), !on);
        TearDown();
        SetUp();
    }
}

TEST_F(HomePageScreenTest, WidgetsAreFittedToTheDesignAreaAndTheParentButtonIsHidden) {
    LoadTheGame();
    struct Case {
        const char* name;
        engine::Vec2 position;
    };
    const Case cases[] = {
        {"ImageView_bg", {320, 533}}, {"Button_start", {320, 300}},    {"Button_share", {100, 100}},
        {"Button_rate", {540, 100}},  {"Button_music_on", {565, 991}}, {"Button_music_off", {565, 991}},
    };
    for (const Case& c : cases) {
        auto* widget = Find<engine::Widget>(kLayoutHomePage, c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->getPosition(), c.position) << c.name;
    }
    EXPECT_FALSE(Button("Button_parent")->isVisible());
}

TEST_F(HomePageScreenTest, BothAnimationsPlayTheStartGlowOnTheButtonAndTheTitleAtTheTop) {
    LoadTheGame();
    engine::Skeleton* glow = home()->start_animation();
    engine::Skeleton* title = home()->title_animation();
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(title, nullptr);
    engine::Button* start = Button("Button_start");
    EXPECT_EQ(glow->getParent(), start);
    EXPECT_EQ(glow->getPosition(), engine::Vec2(start->getContentSize().width * start->getAnchorPoint().x,
                                                start->getContentSize().height * start->getAnchorPoint().y));
    EXPECT_EQ(title->getParent(), RootOf(kLayoutHomePage));
    // Placed at (327, 800) in the editor's area, then kept at its distance from the top.
    EXPECT_EQ(title->getPosition(), engine::Vec2(327, 906));
    for (engine::Skeleton* node : {glow, title}) {
        EXPECT_TRUE(node->isVisible());
        EXPECT_TRUE(node->getPlayer()->isPlaying());
    }
    EXPECT_EQ(glow->getPlayer()->getCurrentMovementName(), "start_glow");
    EXPECT_EQ(title->getPlayer()->getCurrentMovementName(), "title_bob");
}

TEST_F(HomePageScreenTest, StartSquashesThenClicksThenOpensPatientSelection) {
    LoadTheGame();
    audio->clearCalls();
    Tap("Button_start");
    // The squash runs; the click and the switch wait for its end.
    EXPECT_NE(Button("Button_start")->getScaleX(), 1.0f);
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
    advance(kSquash);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);
}

TEST_F(HomePageScreenTest, ShareAndRateCallTheHostOnceAfterTheClick) {
    LoadTheGame();
    for (const auto& [button, method] :
         {std::pair{"Button_share", "share"}, std::pair{"Button_rate", "comment"}}) {
        audio->clearCalls();
        host_calls.clear();
        // The click comes first: it has been heard by the time the host is called.
        std::size_t clicks_at_call = 0;
        engine::HostCalls::getInstance()->setCallObserver([&](const std::string& called) {
            host_calls.push_back(called);
            clicks_at_call = Clicks();
        });
        Tap(button);
        EXPECT_TRUE(host_calls.empty()) << button;
        advance(kSquash);
        EXPECT_EQ(host_calls, std::vector<std::string>{method}) << button;
        EXPECT_EQ(Clicks(), 1u) << button;
        EXPECT_EQ(clicks_at_call, 1u) << button;
        EXPECT_EQ(Button(button)->getScaleX(), 1.0f) << button;
    }
}

TEST_F(HomePageScreenTest, ASecondTapDuringTheSquashReplacesTheFirstOne) {
    LoadTheGame();
    host_calls.clear();
    Tap("Button_share");
    advance(0.2f);
    Tap("Button_share");
    advance(kSquash + 0.5f);
    EXPECT_EQ(host_calls, std::vector<std::string>{"share"});
}

TEST_F(HomePageScreenTest, ATouchThatLeavesTheButtonOrOnlyGoesDownDoesNothing) {
    LoadTheGame();
    host_calls.clear();
    audio->clearCalls();
    touches_.down(1, Centre("Button_share"));
    step();
    touches_.move(1, {320, 600});
    step();
    touches_.up(1, {320, 600});
    advance(1.0f);
    touches_.down(2, Centre("Button_rate"));
    advance(1.0f);
    EXPECT_TRUE(host_calls.empty());
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_EQ(Button("Button_share")->getScaleX(), 1.0f);
    touches_.cancelAll();
}

TEST_F(HomePageScreenTest, SoundSwitchTogglesMusicButtonsAndTheSavedSettingWithOneClickEachWay) {
    LoadTheGame();
    audio->clearCalls();

    // Off: the first click is heard, the music stops, the switch shows off and is saved.
    Tap("Button_music_on");
    advance(kSquash);
    EXPECT_FALSE(PSSoundManage::sharedInstance()->isSoundOn());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(Button("Button_music_on")->isVisible());
    EXPECT_TRUE(Button("Button_music_off")->isVisible());
    EXPECT_FALSE(engine::Settings::getInstance()->getBool(PSSaveMapping::getSaveKey(kSaveSoundOn), true));

    // On again: the music starts and only the second click is heard.
    audio->clearCalls();
    Tap("Button_music_off");
    advance(kSquash);
    EXPECT_TRUE(PSSoundManage::sharedInstance()->isSoundOn());
    EXPECT_EQ(Plays(kMusic).size(), 1u);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(Button("Button_music_on")->isVisible());
    EXPECT_FALSE(Button("Button_music_off")->isVisible());
    EXPECT_TRUE(engine::Settings::getInstance()->getBool(PSSaveMapping::getSaveKey(kSaveSoundOn), false));
}

TEST_F(HomePageScreenTest, WithSoundOffTheButtonsActSilentlyAndReturningShowsTheCurrentSwitch) {
    StartWithSound(false);
    LoadTheGame();
    Tap("Button_start");
    advance(kSquash + PSSceneManager::kFadeSeconds + 0.1f);
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenRoleSelect);
    EXPECT_EQ(Clicks(), 0u);
    // Sound switched on elsewhere (the menu frame has a switch too) while the page was away.
    PSSoundManage::sharedInstance()->setSoundOn(true);
    manager()->GoToHomePageScreen();
    step(3);
    EXPECT_TRUE(Button("Button_music_on")->isVisible());
    EXPECT_FALSE(Button("Button_music_off")->isVisible());
}

TEST_F(HomePageScreenTest, SparkleChainAddsFourSparklesHalfASecondApartAroundTheLogoPoint) {
    LoadTheGame();
    // The sparkle is particle type 8, which is row 9 of the particle table.
    dir.write("particle.json",
              R"([{"ID": 9, "Name": "logo_sparkle", "ResFilePath": "particles/logo_sparkle.plist"}])");
    PSParticleTbl::SharedParticalTbl()->Clear();
    ASSERT_TRUE(PSParticleTbl::SharedParticalTbl()->Load(dir.path() + "particle.json"));
    engine::Panel* root = RootOf(kLayoutHomePage);
    const auto sparkles = [root] {
        std::vector<engine::Vec2> positions;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == "logo_sparkle") {
                positions.push_back(child->getPosition());
            }
        }
        return positions;
    };
    home()->LogoEffect(root);
    EXPECT_EQ(sparkles(), std::vector<engine::Vec2>{engine::Vec2(-175, 75)});
    advance(0.5f + kFrame);
    EXPECT_EQ(sparkles().size(), 2u);
    advance(1.0f);
    EXPECT_EQ(sparkles(), (std::vector<engine::Vec2>{{-175, 75}, {-100, -32}, {90, 50}, {215, -20}}));
}

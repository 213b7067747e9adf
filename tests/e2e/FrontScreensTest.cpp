// The front screens of the real game on the real assets, played through timed input: the first start
// through loading to the home page, the sound switch kept between runs, share and rate reaching the host,
// the patient carousel, choosing a patient, the back key on each screen, and a whole tour of them that logs
// no assertion and no error. Buttons are found by name in the dumped scene tree of an earlier run and
// touched at their world positions; which patient a slot shows is read from the picture its image was
// given, against the shipped role table.
#include "GameRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frames enough for the loading steps and the fade to the home page (about 1 s).
constexpr long kFramesToHome = 90;
// When the tests start touching the home page: loading is over by then.
constexpr double kHomeReady = 1.2;
// The start button acts 0.6 s after the tap (its squash), then the fade takes 0.2 s.
constexpr double kRoleSelectReady = 2.5;
// A turn of the carousel lasts 0.5 s.
constexpr double kTurn = 0.7;

// The picture of patient `id` (1 to 6) in the carousel, from the shipped role table.
std::string CheckImageOf(int id) {
    std::ifstream in(std::string(VANTREL_ASSET_DIR) + "/data/role.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document roles;
    roles.Parse(text.str().c_str());
    if (roles.IsArray()) {
        for (const rapidjson::Value& row : roles.GetArray()) {
            if (row.IsObject() && row.HasMember("ID") && row["ID"].IsInt() && row["ID"].GetInt() == id &&
                row.HasMember("checkImg") && row["checkImg"].IsString()) {
                return row["checkImg"].GetString();
            }
        }
    }
    return "(no patient " + std::to_string(id) + " in the role table)";
}

class FrontScreensTest : public ::testing::Test {
protected:
    e2e::GameRun Run() const { return e2e::GameRun(data_.path(), work_.path()); }

    // "X Y" of the node's world position, for an input line.
    static std::string At(const e2e::SceneNode* node) {
        char text[64];
        std::snprintf(text, sizeof(text), "%.0f %.0f", node->worldX, node->worldY);
        return text;
    }
    static std::string Input(double time, const char* event, const e2e::SceneNode* node) {
        char text[48];
        std::snprintf(text, sizeof(text), "%.2f %s ", time, event);
        return text + At(node);
    }
    static std::string Tap(double time, const e2e::SceneNode* node) { return Input(time, "tap", node); }
    // The arrows act as soon as they are touched.
    static std::vector<std::string> Press(double time, const e2e::SceneNode* node) {
        return {Input(time, "down", node), Input(time + 0.05, "up", node)};
    }
    static std::string Texture(const e2e::SceneTree& tree, const std::string& name) {
        const e2e::SceneNode* node = tree.find(name);
        return node ? node->texture : "(no " + name + ")";
    }
    // Whether the tree has the node and it is on screen.
    static bool Shown(const e2e::SceneTree& tree, const std::string& name) {
        const e2e::SceneNode* node = tree.find(name);
        return node && node->shown();
    }
    // The dumped tree of a run that stops on the home page.
    e2e::GameRunResult HomePage() const { return Run().frames(kFramesToHome).noRender().run(); }
    // The start button pressed on the home page at kHomeReady.
    e2e::GameRun ToRoleSelect() const {
        e2e::GameRun run = Run();
        run.noRender().input("1.20 tap " + start_);
        return run;
    }
    void SetUp() override {
        const e2e::GameRunResult home = HomePage();
        ASSERT_EQ(home.exitCode, 0) << home.log;
        const e2e::SceneNode* start = home.tree.find("Button_start");
        ASSERT_NE(start, nullptr);
        start_ = At(start);
    }
    // The carousel's tree, once it is up.
    e2e::GameRunResult RoleSelect() const { return ToRoleSelect().frames(150).run(); }

    std::string start_;

    // Settings persist here from one run to the next.
    testing_support::TempDir data_;
    testing_support::TempDir work_;
};

TEST_F(FrontScreensTest, FirstStartShowsTheLoadingScreenThenTheHomePage) {
    // Part way through loading: the loading picture is up, the home page not yet made.
    const e2e::GameRunResult loading = Run().frames(40).run();
    ASSERT_EQ(loading.exitCode, 0) << loading.log;
    const e2e::SceneNode* picture = loading.tree.find("Image_loading");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->shown());
    EXPECT_EQ(loading.tree.find("Panel_home"), nullptr);

    const e2e::GameRunResult run = Run().frames(kFramesToHome).run();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto logo = run.trace.first("screen logo");
    const auto opened = run.trace.first("layout 1 open");
    const auto home = run.trace.first("screen home");
    ASSERT_TRUE(logo && opened && home) << run.trace.text();
    EXPECT_LE(logo->time, opened->time);
    // Half a second after the loading screen opens, then one loading step per frame up to the thirteenth.
    EXPECT_NEAR(home->time - opened->time, 0.5 + 13.0 / 60.0, 1.5 / 60.0) << run.trace.text();
    EXPECT_TRUE(run.trace.first("music 0", home->time)) << run.trace.text();
    EXPECT_TRUE(run.trace.first("layout 1 close", home->time)) << run.trace.text();
    // The home page is what shows at the end.
    EXPECT_TRUE(Shown(run.tree, "Button_start"));
    EXPECT_EQ(run.tree.find("Panel_logo"), nullptr);
}

TEST_F(FrontScreensTest, TheSoundSwitchIsKeptForTheNextRun) {
    // The fixture's first run has been to the home page already, with the sound on.
    const e2e::GameRunResult first = HomePage();
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const e2e::SceneNode* on = first.tree.find("Button_music_on");
    ASSERT_NE(on, nullptr);
    ASSERT_TRUE(on->shown());

    // Switched off: one click, heard before the switch.
    const e2e::GameRunResult off = Run().frames(150).noRender().input(Tap(kHomeReady, on)).run();
    ASSERT_EQ(off.exitCode, 0) << off.log;
    EXPECT_EQ(off.trace.starting("sound 2").size(), 1u) << off.trace.text();
    EXPECT_TRUE(Shown(off.tree, "Button_music_off"));
    EXPECT_FALSE(Shown(off.tree, "Button_music_on"));

    // The next run starts silent, with the off button up.
    const e2e::GameRunResult silent = HomePage();
    ASSERT_EQ(silent.exitCode, 0) << silent.log;
    EXPECT_FALSE(silent.trace.contains("music 0")) << silent.trace.text();
    const e2e::SceneNode* off_button = silent.tree.find("Button_music_off");
    ASSERT_NE(off_button, nullptr);
    EXPECT_TRUE(off_button->shown());
    EXPECT_FALSE(Shown(silent.tree, "Button_music_on"));

    // Switched on again: the music starts and the click is heard after the switch.
    const e2e::GameRunResult back_on = Run().frames(150).noRender().input(Tap(kHomeReady, off_button)).run();
    ASSERT_EQ(back_on.exitCode, 0) << back_on.log;
    EXPECT_TRUE(back_on.trace.first("music 0", kHomeReady)) << back_on.trace.text();
    EXPECT_EQ(back_on.trace.starting("sound 2").size(), 1u) << back_on.trace.text();
    EXPECT_TRUE(Shown(back_on.tree, "Button_music_on"));
}

TEST_F(FrontScreensTest, ShareAndRateOnTheHomePageCallTheHostAfterTheirClick) {
    const e2e::GameRunResult home = HomePage();
    const e2e::SceneNode* share = home.tree.find("Button_share");
    const e2e::SceneNode* rate = home.tree.find("Button_rate");
    ASSERT_TRUE(share && rate);
    const e2e::GameRunResult run =
        Run().noRender().input(Tap(kHomeReady, share)).input(Tap(kHomeReady + 1.0, rate)).frames(200).run();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Each acts when its squash ends, 0.6 s after the tap, with the click first.
    for (const auto& [method, tapped] :
         {std::pair{"host share", kHomeReady}, std::pair{"host comment", kHomeReady + 1.0}}) {
        const auto call = run.trace.first(method, tapped);
        ASSERT_TRUE(call) << method << "\n" << run.trace.text();
        EXPECT_NEAR(call->time - tapped, 0.6, 2.0 / 60.0) << method;
        EXPECT_TRUE(run.trace.first("sound 2", tapped)) << run.trace.text();
    }
    EXPECT_EQ(run.trace.count("host share"), 1);
    EXPECT_EQ(run.trace.count("host comment"), 1);
    EXPECT_TRUE(Shown(run.tree, "Button_start"));
}

TEST_F(FrontScreensTest, TheBackKeyOnTheHomePageAsksTheHostToExitAndTheGameEnds) {
    // The second key would be traced too if the game were still running.
    const e2e::GameRunResult run =
        Run().frames(600).noRender().input("1.20 key back").input("2.00 key back").run();
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const auto exit = run.trace.first("host ExitGame");
    ASSERT_TRUE(exit) << run.trace.text();
    EXPECT_NEAR(exit->time, kHomeReady, 2.0 / 60.0);
    EXPECT_EQ(run.trace.count("input key back"), 1) << run.trace.text();
    EXPECT_LT(run.trace.lines().back().time, 2.0) << run.trace.text();
}

TEST_F(FrontScreensTest, TheCarouselTurnsBothWaysAndWrapsAround) {
    const e2e::GameRunResult select = RoleSelect();
    ASSERT_EQ(select.exitCode, 0) << select.log;
    ASSERT_TRUE(select.trace.contains("screen role-select")) << select.trace.text();
    // Before any choice the carousel starts at the first patient.
    EXPECT_EQ(Texture(select.tree, "Image_role_3"), CheckImageOf(1));
    EXPECT_EQ(Texture(select.tree, "Image_role_1"), CheckImageOf(6));
    EXPECT_EQ(Texture(select.tree, "Image_role_2"), CheckImageOf(2));
    const e2e::SceneNode* left = select.tree.find("Image_arrow_left");
    const e2e::SceneNode* right = select.tree.find("Image_arrow_right");
    ASSERT_TRUE(left && right);

    struct Case {
        const char* name;
        // Arrows pressed one after the other, kTurn apart unless `during_turn`.
        std::vector<const e2e::SceneNode*> arrows;
        bool during_turn;
        // Patients then in the left, centre and right slots.
        int shown_left, centre, shown_right;
    };
    const std::vector<Case> cases = {
        {"left arrow: the next patient comes to the centre", {left}, false, 1, 2, 3},
        {"right arrow from the first patient wraps to the last", {right}, false, 5, 6, 1},
        {"right, then left from the last wraps to the first", {right, left}, false, 6, 1, 2},
        {"a second press during the turn is ignored", {left, left}, true, 1, 2, 3},
    };
    for (const Case& c : cases) {
        e2e::GameRun run = ToRoleSelect();
        double time = kRoleSelectReady;
        for (const e2e::SceneNode* arrow : c.arrows) {
            for (const std::string& line : Press(time, arrow)) {
                run.input(line);
            }
            time += c.during_turn ? 0.2 : kTurn;
        }
        const e2e::GameRunResult turned = run.frames(static_cast<long>((time + kTurn) * 60.0)).run();
        ASSERT_EQ(turned.exitCode, 0) << turned.log;
        EXPECT_EQ(Texture(turned.tree, "Image_role_1"), CheckImageOf(c.shown_left)) << c.name;
        EXPECT_EQ(Texture(turned.tree, "Image_role_3"), CheckImageOf(c.centre)) << c.name;
        EXPECT_EQ(Texture(turned.tree, "Image_role_2"), CheckImageOf(c.shown_right)) << c.name;
    }
}

TEST_F(FrontScreensTest, AChosenPatientIsOnTheGameScreenAfterTheWaitingScreen) {
    const e2e::GameRunResult select = RoleSelect();
    ASSERT_EQ(select.exitCode, 0) << select.log;
    const e2e::SceneNode* left = select.tree.find("Image_arrow_left");
    const e2e::SceneNode* centre = select.tree.find("Image_role_3");
    ASSERT_TRUE(left && centre);
    // Turn once (the second patient comes to the centre), choose it, and press back on the game screen.
    const double choice = kRoleSelectReady + kTurn;
    const double back = 11.0;
    e2e::GameRun play = ToRoleSelect();
    for (const std::string& line : Press(kRoleSelectReady, left)) {
        play.input(line);
    }
    play.input(Tap(choice, centre)).input("11.00 key back");
    const e2e::GameRunResult asked = play.frames(static_cast<long>((back + 0.8) * 60.0)).run();
    ASSERT_EQ(asked.exitCode, 0) << asked.log;

    // The choice sound, the waiting screen a second later, and the game 5.2 s after that.
    EXPECT_TRUE(asked.trace.first("sound 18", choice)) << asked.trace.text();
    const auto waiting = asked.trace.first("screen logo", choice);
    ASSERT_TRUE(waiting) << asked.trace.text();
    EXPECT_NEAR(waiting->time - choice, 1.0, 2.0 / 60.0);
    const auto game = asked.trace.first("screen game", choice);
    ASSERT_TRUE(game) << asked.trace.text();
    EXPECT_NEAR(game->time - waiting->time, 5.2, 2.0 / 60.0);

    // The back key on the game screen asks before leaving: the yes-or-no box shows, the game stays.
    EXPECT_TRUE(Shown(asked.tree, "Panel_message_box"));
    EXPECT_TRUE(Shown(asked.tree, "Button_yes"));
    EXPECT_TRUE(Shown(asked.tree, "Button_no"));
    EXPECT_FALSE(Shown(asked.tree, "Button_ok"));
    EXPECT_TRUE(asked.tree.find("Panel_game_content"));
    EXPECT_FALSE(asked.trace.first("screen role-select", choice)) << asked.trace.text();

    // The back key again answers the box with no: it goes, and the game stays.
    e2e::GameRun again = play;
    const e2e::GameRunResult stayed =
        again.input("11.80 key back").frames(static_cast<long>((back + 2.0) * 60.0)).run();
    ASSERT_EQ(stayed.exitCode, 0) << stayed.log;
    EXPECT_FALSE(Shown(stayed.tree, "Panel_message_box"));
    EXPECT_TRUE(stayed.tree.find("Panel_game_content"));
    EXPECT_FALSE(stayed.trace.first("screen role-select", choice)) << stayed.trace.text();

    // Yes leaves for patient selection, whose carousel starts at the patient just chosen: it is current.
    const e2e::SceneNode* yes = asked.tree.find("Button_yes");
    ASSERT_NE(yes, nullptr);
    const e2e::GameRunResult left_game =
        play.input(Tap(back + 0.8, yes)).frames(static_cast<long>((back + 2.0) * 60.0)).run();
    ASSERT_EQ(left_game.exitCode, 0) << left_game.log;
    EXPECT_TRUE(left_game.trace.first("screen role-select", back)) << left_game.trace.text();
    EXPECT_EQ(Texture(left_game.tree, "Image_role_3"), CheckImageOf(2));
}

TEST_F(FrontScreensTest, PlayingTheFrontScreensOnTheShippedAssetsLogsNoAssertionAndNoError) {
    const e2e::GameRunResult select = RoleSelect();
    ASSERT_EQ(select.exitCode, 0) << select.log;
    const e2e::SceneNode* left = select.tree.find("Image_arrow_left");
    const e2e::SceneNode* centre = select.tree.find("Image_role_3");
    ASSERT_TRUE(left && centre);
    // Drawn, on the way: loading, the home page, the carousel turned, a patient chosen, the waiting screen,
    // the game screen, its question on the back key answered yes, and patient selection again.
    const double choice = kRoleSelectReady + kTurn;
    e2e::GameRun run = Run();
    run.input("1.20 tap " + start_);
    for (const std::string& line : Press(kRoleSelectReady, left)) {
        run.input(line);
    }
    run.input(Tap(choice, centre)).input("11.00 key back");
    const e2e::GameRunResult asked = run.frames(static_cast<long>(11.8 * 60.0)).run();
    ASSERT_EQ(asked.exitCode, 0) << asked.log;
    const e2e::SceneNode* yes = asked.tree.find("Button_yes");
    ASSERT_NE(yes, nullptr);
    const e2e::GameRunResult played = run.input(Tap(11.8, yes)).frames(13 * 60).run();
    ASSERT_EQ(played.exitCode, 0) << played.log;
    ASSERT_TRUE(played.trace.first("screen game")) << played.trace.text();
    ASSERT_TRUE(played.trace.first("screen role-select", 11.8)) << played.trace.text();
    for (const std::string& line : e2e::Faults(played.log)) {
        ADD_FAILURE() << line;
    }
}

TEST_F(FrontScreensTest, TheBackKeyOnPatientSelectionReturnsHome) {
    const e2e::GameRunResult run = ToRoleSelect().input("2.50 key back").frames(200).run();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(run.trace.first("screen role-select")) << run.trace.text();
    const auto home = run.trace.first("screen home", kRoleSelectReady);
    ASSERT_TRUE(home) << run.trace.text();
    EXPECT_NEAR(home->time, kRoleSelectReady, 2.0 / 60.0);
    EXPECT_TRUE(run.trace.first("host hideNativeAd", kRoleSelectReady)) << run.trace.text();
    EXPECT_TRUE(Shown(run.tree, "Button_start"));
    EXPECT_EQ(run.tree.find("Panel_role_select"), nullptr);
}

} // namespace

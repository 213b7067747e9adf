// One patient's whole level in the real game, through the real input path: chosen on the carousel, the
// lamp, the tools of the three outer pages on the tongue, the endoscope into the throat, the inner tools
// under the magnifier, the arrows to the level-complete overlay, then its replay, which starts the level
// again with every ailment back. The script grows step by step: each step runs the game from the start
// with the input so far and reads the dumped tree for where to touch next (the ailments move, so a drag
// aims where its ailment will be when the finger arrives) and the trace for what the game did.
#include "GameRun.h"
#include "PlayTables.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

class Level {
public:
    Level(const std::string& data, const std::string& work)
        : data_(data)
        , work_(work) {
        for (const e2e::FixedPicture& picture : e2e::FixedPictures("tool")) {
            tools_[picture.type] = picture;
        }
        for (const e2e::FixedPicture& picture : e2e::FixedPictures("ailment")) {
            ailments_[picture.type] = picture;
        }
        items_ = e2e::TableRows("item.json");
        monsters_ = e2e::TableRows("monster.json");
    }

    void Wait(double seconds) { time_ += seconds; }
    void Input(double delay, const char* what, const Point& at) {
        time_ += delay;
        char line[96];
        std::snprintf(line, sizeof(line), "%.3f %s %.0f %.0f", time_, what, at.x, at.y);
        lines_.push_back(line);
    }
    // Runs the game from the start with the input so far, to `ahead` seconds after the last step.
    const e2e::GameRunResult& Look(double ahead = 0.0) {
        e2e::GameRun run(data_, work_);
        run.noRender().frames(static_cast<long>((time_ + ahead) * 60.0) + 2);
        for (const std::string& line : lines_) {
            run.input(line);
        }
        last_ = run.run();
        return last_;
    }
    const e2e::GameRunResult& last() const { return last_; }

    const e2e::SceneNode* Node(const std::string& name) const { return last_.tree.find(name); }
    const e2e::SceneNode* Tool(int type) const { return In(tools_.at(type).parent, tools_.at(type).name); }
    const e2e::SceneNode* Ailment(int type) const {
        return In(ailments_.at(type).parent, ailments_.at(type).name);
    }
    void Tap(const e2e::SceneNode* node, double delay = 0.1) {
        Input(delay, "tap", {node->worldX, node->worldY});
    }

    // The ailments the tool can cure: not those that never count a hit (flag 7), which come back.
    std::vector<int> Targets(int tool) const {
        std::vector<int> out;
        for (float id : e2e::NumberList(items_.at(tool + 1).at("Target"))) {
            const int ailment = static_cast<int>(id) - 1;
            if (id != 0.0f && !Listed(monsters_.at(ailment + 1).at("HandleEvents"), 7)) {
                out.push_back(ailment);
            }
        }
        return out;
    }
    bool Handles(int tool, int event) const { return Listed(items_.at(tool + 1).at("HandleEvents"), event); }

    std::set<int> Cured() const {
        std::set<int> out;
        for (const e2e::TraceLine& line : last_.trace.starting("cured ")) {
            out.insert(std::stoi(line.what.substr(6)));
        }
        return out;
    }
    int ItemState() const {
        const std::vector<e2e::TraceLine> switches = last_.trace.starting("fsm item ");
        return switches.empty() ? 0
                                : std::stoi(switches.back().what.substr(switches.back().what.find("->") + 2));
    }

    // A finger takes the tool at its anchor and brings its working rectangle onto the ailment in six
    // moves; a sweep then circles the spot (a turning ailment's box is not where its picture's centre is).
    Point Drag(int tool, int ailment, double hold, double sweep) {
        const e2e::SceneNode* picture = Tool(tool);
        const Point from{picture->worldX, picture->worldY};
        const std::vector<float> trigger = e2e::NumberList(items_.at(tool + 1).at("Trigger"));
        const Point offset{(trigger[0] + trigger[2] / 2 - picture->width / 2) * picture->scaleX,
                           (trigger[1] + trigger[3] / 2 - picture->height / 2) * picture->scaleY};
        constexpr int kSteps = 6;
        constexpr double kStep = 0.05;
        // Where the ailment will be when the finger arrives: its motion does not depend on the tool.
        if (monsters_.at(ailment + 1).at("ActionProcessID") != "0") {
            Look(kStep * (kSteps + 1));
        }
        const e2e::SceneNode* target = Ailment(ailment);
        const Point aim{target->worldX - offset.x, target->worldY - offset.y};
        Input(kStep, "down", from);
        for (int i = 1; i <= kSteps; ++i) {
            Input(kStep, "move",
                  {from.x + (aim.x - from.x) * i / kSteps, from.y + (aim.y - from.y) * i / kSteps});
        }
        for (int i = 1; sweep > 0.0 && i <= 12; ++i) {
            const double angle = 2.0 * M_PI * i / 12;
            Input(kStep, "move", {aim.x + sweep * std::cos(angle), aim.y + sweep * std::sin(angle)});
        }
        Input(hold, "up", aim);
        return aim;
    }

    // Treats every ailment the tool targets until the trace says each is cured: a contact or carrying
    // tool is dragged onto it, a parked tool is dragged onto it and then tapped until it goes home.
    bool Use(int tool) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            Look();
            int left = -1;
            for (int ailment : Targets(tool)) {
                if (!Cured().count(ailment)) {
                    left = ailment;
                    break;
                }
            }
            if (left == -1) {
                return true;
            }
            if (Handles(tool, 4)) {
                Drag(tool, left, 0.2, 0.0);
                Wait(0.8);
                for (int tap = 0; tap < 6 && (Look(), ItemState() != 0); ++tap) {
                    Tap(Tool(tool));
                    Wait(2.0);
                }
            } else {
                // A carrying tool is held until its play movement has ended.
                Drag(tool, left, Handles(tool, 6) ? 1.0 : 0.3, attempt < 2 ? 0.0 : 40.0);
                Wait(1.5);
            }
        }
        return false;
    }

private:
    static bool Listed(const std::string& list, int value) {
        for (float id : e2e::NumberList(list)) {
            if (static_cast<int>(id) == value) {
                return true;
            }
        }
        return false;
    }
    const e2e::SceneNode* In(const std::string& parent, const std::string& name) const {
        const e2e::SceneNode* holder = last_.tree.find(parent == "root" ? "Panel_game_menu" : parent);
        if (!holder) {
            return nullptr;
        }
        for (const auto& child : holder->children) {
            if (child->name == name) {
                return child.get();
            }
        }
        return nullptr;
    }

    std::string data_;
    std::string work_;
    std::vector<std::string> lines_;
    double time_ = 0.0;
    e2e::GameRunResult last_;
    std::map<int, e2e::FixedPicture> tools_;
    std::map<int, e2e::FixedPicture> ailments_;
    std::map<int, std::map<std::string, std::string>> items_;
    std::map<int, std::map<std::string, std::string>> monsters_;
};

class PlayLevelTest : public ::testing::Test {
protected:
    testing_support::TempDir data_;
    testing_support::TempDir work_;
};

TEST_F(PlayLevelTest, APatientsLevelFromTheLampToTheLevelCompleteOverlayThenAReplay) {
    Level level(data_.path(), work_.path());
    // The home page's play button, then the patient in the middle of the carousel.
    level.Wait(1.2);
    ASSERT_NE(level.Look().tree.find("Button_start"), nullptr) << level.last().log;
    level.Tap(level.Node("Button_start"), 0.0);
    level.Wait(1.3);
    level.Look();
    ASSERT_NE(level.Node("Image_role_3"), nullptr) << level.last().trace.text();
    level.Tap(level.Node("Image_role_3"), 0.0);
    level.Wait(7.0);
    level.Look();
    ASSERT_TRUE(level.last().trace.contains("screen game")) << level.last().trace.text();

    // The lamp: the first page half a second later.
    level.Tap(level.Node("Image_light_off"));
    level.Wait(1.0);
    ASSERT_TRUE(level.Look().trace.contains("fsm game 1->2")) << level.last().trace.text();

    struct Page {
        // The tools in an order in which each ailment is on show when its turn comes.
        std::vector<int> tools;
        const char* cleared;
        const char* next;
    };
    const Page outer[] = {
        {{0, 3, 2, 4, 1}, "page 1 cleared", "fsm game 2->3"},
        {{5, 6}, "page 2 cleared", "fsm game 3->4"},
        {{7, 8, 9, 10}, "page 3 cleared", "fsm game 4->5"},
    };
    for (const Page& page : outer) {
        SCOPED_TRACE(page.cleared);
        for (int tool : page.tools) {
            ASSERT_TRUE(level.Use(tool)) << "tool " << tool << "\n" << level.last().trace.text();
        }
        ASSERT_TRUE(level.last().trace.contains(page.cleared)) << level.last().trace.text();
        level.Tap(level.Node("Button_arrow_right"));
        level.Wait(1.2);
        ASSERT_TRUE(level.Look().trace.contains(page.next)) << level.last().trace.text();
    }

    // The first endoscope onto the raised tongue opens the throat under the magnifier.
    level.Drag(15, 31, 0.3, 0.0);
    level.Wait(1.5);
    ASSERT_TRUE(level.Look().trace.contains("fsm game 5->6")) << level.last().trace.text();
    ASSERT_TRUE(level.Node("Image_toushijing")->shown());
    for (int tool : {14, 11, 12, 13}) {
        ASSERT_TRUE(level.Use(tool)) << "tool " << tool << "\n" << level.last().trace.text();
    }
    ASSERT_TRUE(level.last().trace.contains("page 4 cleared")) << level.last().trace.text();
    // Every ailment a hit was traced for is cured.
    for (const e2e::TraceLine& line : level.last().trace.starting("hit ")) {
        const int ailment = std::stoi(line.what.substr(4));
        EXPECT_TRUE(level.Cured().count(ailment) || ailment == 11)
            << line.what << " (11: the noodle never counts)";
    }

    // Back out of the throat, and the right arrow opens the level-complete overlay.
    level.Wait(0.5);
    level.Look();
    ASSERT_TRUE(level.Node("Button_arrow_left")->shown());
    level.Tap(level.Node("Button_arrow_left"));
    level.Wait(1.0);
    ASSERT_TRUE(level.Look().trace.contains("fsm game 6->5"));
    ASSERT_TRUE(level.Node("Button_arrow_right")->shown());
    level.Tap(level.Node("Button_arrow_right"));
    level.Wait(2.0);
    ASSERT_TRUE(level.Look().trace.contains("level complete")) << level.last().trace.text();
    EXPECT_TRUE(e2e::Faults(level.last().log).empty()) << level.last().log;

    // Replay: the level starts again, dark, and after the lamp every ailment of the lower tongue is back.
    const double replayed = level.last().trace.lines().back().time;
    level.Tap(level.Node("Button_reset"));
    level.Wait(2.0);
    level.Look();
    ASSERT_TRUE(level.last().trace.first("fsm game 0->1", replayed)) << level.last().trace.text();
    EXPECT_TRUE(level.Node("Image_light_off")->shown());
    level.Tap(level.Node("Image_light_off"));
    level.Wait(2.0);
    level.Look();
    EXPECT_TRUE(level.Ailment(1)->shown()) << "the coating";
    EXPECT_TRUE(level.Ailment(10)->shown()) << "the crumb";
    EXPECT_EQ(level.last().trace.count("page 1 cleared"), 1);
    EXPECT_TRUE(e2e::Faults(level.last().log).empty()) << level.last().log;
}

} // namespace

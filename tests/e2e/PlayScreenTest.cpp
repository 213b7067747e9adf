// The game screen of the real game on the real assets, for each of the six patients: chosen on the
// carousel, the game screen comes up with the patient, the lamp still off and the mouth closed (no tongue
// shown), every ailment picture in its panel and every tool picture in its place, each with the skeletal
// node of its row's animation beside it, and nothing asserted in the log. Which ailment and tool pictures
// the game looks up, and where, is read from tools/asset-names.txt (the list the asset check uses too);
// their rows from the shipped tables.
#include "GameRun.h"
#include "PlayTables.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kRoleSelectReady = 2.5;
constexpr double kTurn = 0.7;
// From the choice: the waiting screen after 1 s, the game 5.2 s later, then a little of the game.
constexpr double kGameShown = 7.5;

// Per row id ("ClassID"), the row's "AniID" list.
std::map<int, std::vector<int>> AnimationIds(const std::string& table) {
    std::map<int, std::vector<int>> out;
    for (const auto& [id, row] : e2e::TableRows(table)) {
        const auto ani = row.find("AniID");
        if (ani == row.end()) {
            continue;
        }
        for (float value : e2e::NumberList(ani->second)) {
            out[id].push_back(static_cast<int>(value));
        }
    }
    return out;
}

const e2e::SceneNode* Child(const e2e::SceneNode* parent, const std::string& name) {
    if (!parent) {
        return nullptr;
    }
    for (const auto& child : parent->children) {
        if (child->name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Whether `parent` holds a skeletal node tagged with animation row `id` (the tag the game gives it).
bool HasSkeleton(const e2e::SceneNode* parent, int id) {
    for (const auto& child : parent->children) {
        if (child->type == "Skeleton" && child->tag == id) {
            return true;
        }
    }
    return false;
}

// The names of the sprites below `node`.
void Sprites(const e2e::SceneNode* node, std::set<std::string>& out) {
    if (node->type == "Sprite") {
        out.insert(node->name);
    }
    for (const auto& child : node->children) {
        Sprites(child.get(), out);
    }
}

class PlayScreenTest : public ::testing::Test {
protected:
    e2e::GameRun Run() const { return e2e::GameRun(data_.path(), work_.path()); }
    static std::string Input(double time, const char* event, const e2e::SceneNode* node) {
        char text[64];
        std::snprintf(text, sizeof(text), "%.2f %s %.0f %.0f", time, event, node->worldX, node->worldY);
        return text;
    }

    testing_support::TempDir data_;
    testing_support::TempDir work_;
};

TEST_F(PlayScreenTest, EachPatientComesToTheDarkGameScreenWithEveryAilmentAndToolBoundToItsRow) {
    const e2e::GameRunResult home = Run().frames(90).noRender().run();
    ASSERT_EQ(home.exitCode, 0) << home.log;
    const e2e::SceneNode* start = home.tree.find("Button_start");
    ASSERT_NE(start, nullptr);
    const std::string to_select = Input(1.2, "tap", start);
    const e2e::GameRunResult select = Run().input(to_select).frames(150).noRender().run();
    const e2e::SceneNode* left = select.tree.find("Image_arrow_left");
    const e2e::SceneNode* centre = select.tree.find("Image_role_3");
    ASSERT_TRUE(left && centre) << select.log;

    const auto monsters = AnimationIds("monster.json");
    const auto items = AnimationIds("item.json");
    const std::vector<e2e::FixedPicture> ailments = e2e::FixedPictures("ailment");
    const std::vector<e2e::FixedPicture> tools = e2e::FixedPictures("tool");
    ASSERT_EQ(ailments.size(), 32u);
    ASSERT_EQ(tools.size(), 17u);
    std::set<std::string> heads;
    for (int patient = 0; patient < 6; ++patient) {
        // `patient` turns of the carousel bring the next patients to the centre.
        e2e::GameRun run = Run();
        run.noRender().input(to_select);
        double time = kRoleSelectReady;
        for (int turn = 0; turn < patient; ++turn, time += kTurn) {
            run.input(Input(time, "down", left)).input(Input(time + 0.05, "up", left));
        }
        run.input(Input(time, "tap", centre));
        const e2e::GameRunResult game = run.frames(static_cast<long>((time + kGameShown) * 60.0)).run();
        ASSERT_EQ(game.exitCode, 0) << game.log;
        ASSERT_TRUE(game.trace.first("screen game", time)) << "patient " << patient << "\n"
                                                           << game.trace.text();
        EXPECT_TRUE(e2e::Faults(game.log).empty()) << "patient " << patient << "\n" << game.log;

        // The patient, the lamp still off, the mouth closed: no tongue is shown yet.
        const e2e::SceneNode* role = game.tree.find("Panel_role");
        ASSERT_NE(role, nullptr);
        std::set<std::string> sprites;
        Sprites(role, sprites);
        for (const std::string& name : sprites) {
            if (name.size() > 12 && name.compare(name.size() - 9, 9, "_head.png") == 0) {
                heads.insert(name);
            }
        }
        EXPECT_TRUE(sprites.count("figure_mouth_smile.png")) << "patient " << patient;
        const e2e::SceneNode* lamp = game.tree.find("Image_light_off");
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(lamp->shown());
        EXPECT_EQ(lamp->texture, "game_light_off.png");
        EXPECT_FALSE(game.tree.find("Image_light_on")->shown());
        EXPECT_FALSE(game.tree.find("Image_tongue_down")->shown()) << "patient " << patient;
        EXPECT_FALSE(game.tree.find("Image_tongue_up")->shown()) << "patient " << patient;
        EXPECT_TRUE(game.tree.find("Image_bg")->shown());

        for (const e2e::FixedPicture& ailment : ailments) {
            const e2e::SceneNode* panel = game.tree.find(ailment.parent);
            const e2e::SceneNode* picture = Child(panel, ailment.name);
            if (ailment.type == 31) {
                // The lifted tongue is itself the picture of the last ailment.
                picture = Child(game.tree.find("Panel_monster_out"), ailment.name);
            }
            ASSERT_NE(picture, nullptr) << "ailment " << ailment.type << ": " << ailment.name;
            EXPECT_FALSE(picture->texture.empty()) << "ailment " << ailment.type;
            const auto row = monsters.find(ailment.type + 1);
            ASSERT_NE(row, monsters.end()) << "ailment " << ailment.type;
            for (int id : row->second) {
                if (id != 0) {
                    EXPECT_TRUE(HasSkeleton(panel, id))
                        << "ailment " << ailment.type << ": no node of row " << id;
                    break;
                }
            }
        }
        const e2e::SceneNode* menu = game.tree.find("Panel_game_menu");
        for (const e2e::FixedPicture& tool : tools) {
            const e2e::SceneNode* parent = tool.parent == "root" ? menu : Child(menu, tool.parent);
            const e2e::SceneNode* picture = Child(parent, tool.name);
            ASSERT_NE(picture, nullptr) << "tool " << tool.type << ": " << tool.name;
            EXPECT_EQ(picture->tag, tool.type);
            EXPECT_FALSE(picture->texture.empty()) << "tool " << tool.type;
            const auto row = items.find(tool.type + 1);
            ASSERT_NE(row, items.end()) << "tool " << tool.type;
            if (!row->second.empty() && row->second[0] != 0) {
                EXPECT_TRUE(HasSkeleton(parent, row->second[0])) << "tool " << tool.type;
            }
        }
    }
    // Six runs, six different patients.
    EXPECT_EQ(heads.size(), 6u);
}

} // namespace

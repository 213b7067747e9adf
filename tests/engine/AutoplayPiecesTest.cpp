// The autoplayer's pieces: what it reads off the screen (shown or not, where), the gestures it plans at a
// finger's pace, and what it knows from the tables — the shipped ones, whose tool and ailment picture
// names must be those the game itself looks up (the list the asset check keeps).
#include "GesturePlan.h"
#include "PlayTables.h"
#include "ScreenReader.h"

#include "scene/Node.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace engine;

namespace {

using AutoplayPiecesTest = testing_support::EngineFixture;

TEST_F(AutoplayPiecesTest, TheScreenShowsWhatIsVisibleAndDrawnWithWorldBoxes) {
    Node* root = Node::create();
    // The root keeps its default position and scale, so the panel's own transform decides every
    // number expected below.
    root->setContentSize({640, 1066});
    Node* panel = Node::create();
    panel->setName("Panel_tray");
    panel->setPosition({100, 50});
    panel->setScale(2.0f);
    root->addChild(panel);
    Node* tool = Node::create();
    tool->setName("Image_tool");
    tool->setContentSize({20, 10});
    tool->setPosition({5, 5});
    panel->addChild(tool);
    Node* faded = Node::create();
    faded->setName("Image_faded");
    faded->setOpacity(0);
    panel->addChild(faded);

    desktop::ScreenReader screen;
    screen.read(root);
    const desktop::SeenNode* seen = screen.shown("Image_tool");
    ASSERT_NE(seen, nullptr);
    // The box is in world units, so the panel's scale counts for both the offset and the size: x
    // is 100 + 2 * 5 = 110, y is 50 + 2 * 5 = 60, and the width is 2 * 20 = 40. The centre adds
    // half of the scaled size: 110 + 20 = 130 and 60 + 10 = 70.
    EXPECT_FLOAT_EQ(seen->box.origin.x, 110.0f);
    EXPECT_FLOAT_EQ(seen->box.origin.y, 60.0f);
    EXPECT_FLOAT_EQ(seen->box.size.width, 40.0f);
    EXPECT_FLOAT_EQ(seen->centre.x, 130.0f);
    EXPECT_FLOAT_EQ(seen->centre.y, 70.0f);
    // Both lookups give the same entry, not two equal ones. An ancestor name that is not above the
    // picture gives null even while the picture itself is shown.
    EXPECT_EQ(screen.below("Panel_tray", "Image_tool"), seen);
    EXPECT_EQ(screen.below("Panel_other", "Image_tool"), nullptr);
    // Drawn with no opacity is not seen.
    EXPECT_EQ(screen.shown("Image_faded"), nullptr);
    EXPECT_NE(screen.any("Image_faded"), nullptr);

    // A hidden parent hides what is in it.
    panel->setVisible(false);
    screen.read(root);
    EXPECT_EQ(screen.shown("Image_tool"), nullptr);
    // Stops the test on null, because the next line reads through the pointer. A hidden node stays
    // listed with its flag off, so a caller can tell hidden from absent.
    ASSERT_NE(screen.any("Image_tool"), nullptr);
    EXPECT_FALSE(screen.any("Image_tool")->shown);
}

TEST(AutoplayGestureTest, ADragMovesOneStepAFrameToItsEndThenHoldsAndLifts) {
    desktop::GesturePlan plan;
    using Kind = desktop::ScriptedInput::Kind;
    // The 0.5 is the time the finger rests at the end and the last argument asks for a lift. The
    // returned time is that of the lift: 50 / 12 = 4.17 rounds up to five moves, so 1.0 + 0.083 +
    // 0.5 = 1.583.
    const double end = plan.drag(1.0, {0, 0}, {30, 40}, 0.5, true);
    // 50 points at 12 a frame: five moves.
    EXPECT_NEAR(end, 1.0 + 5.0 / 60.0 + 0.5, 1e-9);
    EXPECT_FALSE(plan.isFingerDown());
    // Taking events removes them from the plan, so the times asked for must rise through the test;
    // a later time asked first would hand over the moves in one batch.
    auto first = plan.takeDue(1.0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, Kind::Down);
    for (int frame = 1; frame <= 5; ++frame) {
        auto moves = plan.takeDue(1.0 + frame / 60.0);
        ASSERT_EQ(moves.size(), 1u) << frame;
        EXPECT_EQ(moves[0].kind, Kind::Move);
    }
    // The last move is due at about 1.083 and the lift at 1.583, so nothing may come out during
    // the hold.
    EXPECT_TRUE(plan.takeDue(end - 0.01).empty());
    auto up = plan.takeDue(end);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::Up);
    EXPECT_FLOAT_EQ(up[0].point.x, 30.0f);
    EXPECT_FLOAT_EQ(up[0].point.y, 40.0f);
    EXPECT_TRUE(plan.isEmpty());

    // A second drag while the finger stays down goes on without a new touch.
    plan.drag(3.0, {0, 0}, {10, 0}, 0.0, false);
    // Planned before any event of the first drag is taken. The first needs a single step for its
    // 10 points and is over by 3.017, well before this one starts at 3.1.
    plan.drag(3.1, {10, 0}, {20, 0}, 0.0, false);
    int downs = 0;
    // By 4.0 both drags are due, so one call returns their events together.
    for (const auto& event : plan.takeDue(4.0)) {
        downs += event.kind == Kind::Down;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(plan.isFingerDown());
}

// The "<kind> TYPE PICTURE PLACE" lines of the asset check's list of fixed names.
std::set<std::string> ListedNames(const std::string& kind) {
    // A list that cannot be opened gives an empty set, which then differs from any table that has
    // entries.
    std::ifstream in(std::string(VANTREL_ASSET_DIR) + "/../tools/asset-names.txt");
    std::set<std::string> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word, type, picture, place;
        // Lines with fewer than four words, or of another kind, are passed over; words after the
        // fourth are ignored.
        if (words >> word >> type >> picture >> place && word == kind) {
            // The place "root" becomes an empty panel, so "tool 3 Image_x root" turns into "3
            // Image_x " with its trailing space. The test below builds the same form from a table
            // row whose panel is empty.
            out.insert(type + " " + picture + " " + (place == "root" ? "" : place));
        }
    }
    return out;
}

TEST(AutoplayTablesTest, ThePicturesItLooksForAreTheOnesTheGameShows) {
    std::set<std::string> tools;
    for (const desktop::PictureName& tool : desktop::PlayTables::toolPictures()) {
        tools.insert(std::to_string(tool.type) + " " + tool.picture + " " + tool.panel);
    }
    // Equal sets mean that neither side may hold a name the other lacks; order and repeated
    // entries do not matter.
    EXPECT_EQ(tools, ListedNames("tool"));
    std::set<std::string> ailments;
    for (const desktop::PictureName& ailment : desktop::PlayTables::ailmentPictures()) {
        ailments.insert(std::to_string(ailment.type) + " " + ailment.picture + " " + ailment.panel);
    }
    EXPECT_EQ(ailments, ListedNames("ailment"));
}

TEST(AutoplayTablesTest, TheShippedTablesNameEveryPatientAndATreatmentForEveryAilment) {
    // The tables are read through the shared Files instance, so its root must be set before the
    // load.
    Files::getInstance()->setAssetRoot(VANTREL_ASSET_DIR);
    desktop::PlayTables tables;
    std::string error;
    ASSERT_TRUE(tables.load(error)) << error;
    for (int id = 1; id <= 6; ++id) {
        const desktop::PatientRow* patient = tables.patient(id);
        ASSERT_NE(patient, nullptr) << id;
        EXPECT_FALSE(patient->checkImage.empty()) << id;
        EXPECT_FALSE(patient->pageTools[0].empty()) << id;
    }
    // Gathers the targets of all tools first, so an ailment may be treated by one tool or several,
    // and a tool may have no target of its own.
    std::set<int> treated;
    for (int type = 0; type < desktop::PlayTables::kToolCount; ++type) {
        const desktop::ToolRow* tool = tables.tool(type);
        ASSERT_NE(tool, nullptr) << type;
        treated.insert(tool->targets.begin(), tool->targets.end());
    }
    for (int ailment = 0; ailment < desktop::PlayTables::kAilmentCount; ++ailment) {
        EXPECT_TRUE(treated.count(ailment)) << "no tool treats ailment " << ailment;
    }
    Files::destroyInstance();
}

TEST(AutoplayTablesTest, ATableThatCannotBeReadIsNamed) {
    testing_support::TempDir dir;
    // Only this table is broken; the other is a valid empty list, so the error has to name this
    // one.
    dir.write("data/role.json", "{ not a list");
    dir.write("data/item.json", "[]");
    Files::getInstance()->setAssetRoot(dir.path());
    desktop::PlayTables tables;
    std::string error;
    EXPECT_FALSE(tables.load(error));
    EXPECT_NE(error.find("data/role.json"), std::string::npos) << error;
    Files::destroyInstance();
}

} // namespace

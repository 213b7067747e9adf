// Behaviour of the JSON tables: list text, configuration and loading order, member look-up, equal ids,
// the row accessors and the handling of missing or damaged files. Fixtures are written per test.
#include "GameDataFixture.h"

#include "PSData/PSConfigManager.h"
#include "PSData/PSConfigTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/Utils.h"
#include "PSScene/PSLayoutIds.h"

#include "core/Stage.h"
#include "support/LogCapture.h"
#include "system/View.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using testing_support::LogCapture;

// ---- list text ---------------------------------------------------------------------------------------

TEST(UtilsTest, IntegerListsReadEveryPieceBetweenTheBraces) {
    // Each row pairs a list text with the numbers it must give when split at ",". A failed
    // comparison prints the text, so the broken row can be found without an index.
    struct Case {
        const char* text;
        std::vector<std::int32_t> expected;
    };
    // A piece that is not a number keeps its place as 0 instead of being dropped, because the
    // table rows read their lists by position. "{1,,2}" therefore gives three numbers, with the 2
    // still at index 2. Braces with nothing between them are the exception: "{}" gives no piece at
    // all, not one empty piece.
    const Case cases[] = {
        {"{5}", {5}},
        {"{1,2,3}", {1, 2, 3}},
        {"{1, 2}", {1, 2}},           // whitespace before a number is skipped
        {"{1,2}xyz", {1, 2}},         // text after the closing brace is ignored
        {"{1,2", {1, 2}},             // no closing brace: to the end
        {"{1,,2}", {1, 0, 2}},        // an empty piece is not a number and reads 0
        {"{a,b,}", {0, 0, 0}},        // a separator before the brace gives a final empty piece
        {"{-7,3x}", {-7, 3}},         // a number followed by other text reads the number
        {"{99999999999}", {INT_MAX}}, // beyond the 32-bit range: the limit
        {"{}", {}},
        {"1,2", {}}, // not beginning with "{"
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::SplitStringToInt(c.text, ","), c.expected) << c.text;
    }
}

// SplitString() hands the text between separators on as it stands, so " b" keeps its blank;
// skipping blanks is left to the reading of numbers.
TEST(UtilsTest, PiecesKeepTheirWhitespaceAndLongListsAreReadWhole) {
    EXPECT_EQ(Utils::SplitString("{a, b,}", ","), (std::vector<std::string>{"a", " b", ""}));
    EXPECT_EQ(Utils::SplitString("{1,,2}", ",").size(), 3u);
    // The separator is matched as a whole string. Were each ";" a separator of its own, "{1;;2}"
    // would give an empty third piece between "1" and "2".
    EXPECT_EQ(Utils::SplitString("{1;;2}", ";;"), (std::vector<std::string>{"1", "2"}));
    std::string text = "{";
    for (int i = 0; i < 100; ++i) {
        text += (i ? ",1" : "1");
    }
    text += "}";
    // The text is one brace, "1", 99 times ",1" and one brace, 201 characters in all. The check
    // keeps the text longer than 128 characters if the loop is changed, since a short text would
    // no longer show that long lists are read whole.
    ASSERT_GT(text.size(), 128u);
    EXPECT_EQ(Utils::SplitStringToInt(text, ",").size(), 100u);
}

// Points and rectangles are read from left to right and stop at the first part that does not fit.
// Numbers read up to there are kept and the others stay 0, so a short text still gives a usable
// value.
TEST(UtilsTest, FloatListsPointsAndRectanglesFollowTheirPatterns) {
    EXPECT_EQ(Utils::SplitStringToFloat("{0.5,1e2}", ","), (std::vector<float>{0.5f, 100.0f}));
    // As in the integer lists, a piece without a number reads 0 and keeps its place, so -2.25
    // stays the second value.
    EXPECT_EQ(Utils::SplitStringToFloat("{x,-2.25}", ","), (std::vector<float>{0.0f, -2.25f}));
    EXPECT_EQ(Utils::ParsePoint("{1.5,-2}"), engine::Vec2(1.5f, -2.0f));
    EXPECT_EQ(Utils::ParsePoint("{ 1, 2}"), engine::Vec2(1.0f, 2.0f));
    // The comma must follow the number directly, as in the pattern; the values not reached stay 0.
    EXPECT_EQ(Utils::ParsePoint("{1 ,2}"), engine::Vec2(1.0f, 0.0f));
    // Only three numbers are given, so the height, read last, stays 0.
    EXPECT_EQ(Utils::ParseRect("{1,2,3}"), engine::Rect(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(Utils::ParseRect("{10,20,30,40}"), engine::Rect(10.0f, 20.0f, 30.0f, 40.0f));
    // The opening brace is required: with "(" in its place not even the first number is read.
    EXPECT_EQ(Utils::ParseRect("(1,2,3,4)"), engine::Rect::ZERO);
}

// ---- tables ----------------------------------------------------------------------------------------

namespace {

// Adds builders for table texts to the shared fixture. The tables are shared instances that keep
// their rows from one Load() to the next, so a test that loads several times must expect earlier
// rows, replace them by id or clear them.
class TableTest : public GameDataFixture {
protected:
    // A UI table with a row for every layout id, each naming "ui/l<id>.json".
    static std::string EveryLayoutRow() {
        // LoadConfig() refuses a UI table that lacks a layout's row, so a test that needs it to
        // succeed starts from this full set. The text ends in "]", which lets a caller insert more
        // rows just before the last character.
        std::string rows;
        for (int id = kLayoutIdFirst; id <= kLayoutIdLast; ++id) {
            rows += std::string(rows.empty() ? "" : ",") + "{\"ID\":" + std::to_string(id) +
                    ",\"Name\":\"l\",\"File\":\"ui/l" + std::to_string(id) + ".json\"}";
        }
        return "[" + rows + "]";
    }
    // An item table of one row with these extra members; returns the row with id 1.
    StaticItem* LoadItem(const std::string& members) {
        // The comma is added only when there are members, so an empty string gives the valid row
        // {"ClassID":1}. Each call uses id 1 again and so replaces the row of the call before; use
        // the pointer returned last.
        dir.write("item.json", "[{\"ClassID\":1" + (members.empty() ? "" : "," + members) + "}]");
        // EXPECT is used because the ASSERT macros can only stand in functions returning void. The
        // row may still be null when its values were refused, so callers check the result
        // themselves.
        EXPECT_TRUE(PSStaticItemTbl::SharedStaticItemTbl()->Load("item.json"));
        return PSStaticItemTbl::SharedStaticItemTbl()->static_item(1);
    }
    // A monster table of one row with these members (and one hit to cure it unless they say otherwise).
    StaticMonster* LoadMonster(const std::string& members) {
        // A monster row without a hit count is left out of the table, which would fail tests about
        // other members. The default is added only when the members do not mention
        // "HitProcessParm" themselves.
        const std::string hits =
            members.find("HitProcessParm") == std::string::npos ? ",\"HitProcessParm\":\"{1}\"" : "";
        // Members must not be empty here: the comma after the id is fixed and the default hit text
        // brings its own, so an empty string would put two commas side by side and break the JSON.
        dir.write("monster.json", "[{\"ClassID\":1," + members + hits + "}]");
        EXPECT_TRUE(PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load("monster.json"));
        return PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monster(1);
    }
};

} // namespace

// The array holds two objects with different paths, which shows that the second is ignored and not
// merged into the first.
TEST_F(TableTest, LoadConfigTakesThePathsOfTheFirstObjectAndLoadsTheUiTable) {
    dir.write("data/config.json", R"([
        {"Ani":"a.json","StaticRole":"r.json","StaticItem":"i.json","StaticMonster":"m.json",
         "StaticUI":"data/ui.json","Particle":"p.json"},
        {"Ani":"other.json","StaticUI":"other.json"}
    ])");
    // The extra row goes in before the closing "]". It has id 2 like one of the generated rows and
    // stands after it, so it replaces that row, and static_ui(2) must answer "ui/home.json" and
    // not "ui/l2.json".
    std::string rows = EveryLayoutRow();
    rows.insert(rows.size() - 1,
                R"(,{"ID":2,"Name":"home","File":"ui/home.json","BackgroundFlie":"bg.png"})");
    dir.write("data/ui.json", rows);
    EXPECT_TRUE(PSConfigManager::SharedConfigManager()->LoadConfig());
    // This points at the shared instance, so it also shows what the second Load() further down
    // leaves behind.
    const PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
    EXPECT_EQ(config->ani_file(), "a.json");
    EXPECT_EQ(config->role_file(), "r.json");
    EXPECT_EQ(config->item_file(), "i.json");
    EXPECT_EQ(config->monster_file(), "m.json");
    EXPECT_EQ(config->ui_file(), "data/ui.json");
    EXPECT_EQ(config->particle_file(), "p.json");
    const StaticUI* home = PSStaticUITbl::SharedStaticUITbl()->static_ui(2);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->name(), "home");
    EXPECT_EQ(home->file(), "ui/home.json");
    EXPECT_EQ(home->background_file(), "bg.png");

    // A first element that is not an object reads no paths and says so.
    dir.write("data/config.json", "[42]");
    // The capture begins after the successful load, so the line counted below can only come from
    // the "[42]" file.
    LogCapture log;
    EXPECT_TRUE(PSConfigTbl::SharedConfigTbl()->Load("data/config.json"));
    EXPECT_EQ(log.count("data/config.json"), 1);
    // Load() reports the bad element but returns true, and the paths read before stay. Refusing
    // such a file is the work of LoadConfig(), as the next test shows.
    EXPECT_EQ(config->ui_file(), "data/ui.json");
}

// The configuration and the UI table are files the game cannot play without: one that gives nothing is
// refused in one line naming it, and loading stops there.
TEST_F(TableTest, ARefusedCoreTableIsOneLineNamingItAndLoadingStops) {
    // "StaticUI" is left out on purpose, so that each case can add it with its own value or go
    // without it. The other paths are complete and cause no lines of their own.
    const std::string paths = R"("Ani":"a.json","StaticRole":"r.json","StaticItem":"i.json",
        "StaticMonster":"m.json","Particle":"p.json")";
    struct Case {
        std::string config;
        const char* line;
    };
    // The cases follow the order of loading: a UI file that is missing, a configuration without a
    // UI path, a UI table with too few rows, and a configuration without an object. The last line
    // is cut short because only a part of it is searched for.
    const Case cases[] = {
        {"[{" + paths + R"(,"StaticUI":"data/missing_ui.json"}])",
         R"(table "data/missing_ui.json": file not found; the game cannot play without it and stops)"},
        {"[{" + paths + "}]",
         R"(table "data/config.json": "StaticUI" names no table file; the game cannot play without it and stops)"},
        {"[{" + paths + R"(,"StaticUI":"data/ui.json"}])",
         R"(table "data/ui.json": no row naming the layout file of layout 2; the game cannot play without it and stops)"},
        {"[7]",
         R"(table "data/config.json": the first element is not an object, no paths read; the game cannot)"},
    };
    // Layout 1 has its row, so the search for a layout without one passes it and stops at 2, the
    // id named in the third case.
    dir.write("data/ui.json", R"([{"ID":1,"File":"ui/l1.json"}])");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        dir.write("data/config.json", c.config);
        LogCapture log;
        EXPECT_FALSE(PSConfigManager::SharedConfigManager()->LoadConfig());
        // The refusal is also kept as a state outside the return value, and the later LoadGame()
        // must fail as well.
        EXPECT_TRUE(PSCoreFiles::Refused());
        // This check ends the test when it fails, so that the next line does not read element 0 of
        // an empty list.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        // Nothing after the refusal is loaded or told.
        EXPECT_FALSE(PSConfigManager::SharedConfigManager()->LoadGame());
        // The same capture is still running, so a count that stays at 1 shows that LoadGame()
        // returned false without a second message.
        EXPECT_EQ(log.lines().size(), 1u);
        // Paths survive a load that reads none, as the "[42]" load above shows. Clearing between
        // the cases keeps the paths and rows of one from deciding the result of the next.
        ClearTables();
    }
}

TEST_F(TableTest, MalformedJsonIsLoggedWithItsErrorAndOffsetAndKeepsTheRowsLoadedBefore) {
    dir.write("ui.json", R"([{"ID":1,"File":"a.json"}])");
    // The row with id 2 is complete and only the closing "]" is missing. That it still does not
    // reach the table shows that rows are taken only from a text that parses to its end.
    dir.write("broken.json", R"([{"ID":2,"File":"b.json"})");
    PSStaticUITbl* table = PSStaticUITbl::SharedStaticUITbl();
    ASSERT_TRUE(table->Load("ui.json"));
    LogCapture log;
    // Load() returns true even for broken JSON. The damage shows in the log and in the missing
    // rows, so a caller cannot rely on the return value to find it.
    EXPECT_TRUE(table->Load("broken.json"));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find("broken.json"), std::string::npos) << line;
    // The text is 25 characters long, and the fault is found where a comma or "]" should follow
    // the last "}", which is offset 25, the end of the text.
    EXPECT_NE(line.find("offset 25"), std::string::npos) << line;
    EXPECT_NE(line.find("Missing a comma or ']'"), std::string::npos) << line;
    // The damaged file adds nothing, and the rows of the good file stay.
    EXPECT_EQ(table->static_ui(2), nullptr);
    ASSERT_NE(table->static_ui(1), nullptr);
    EXPECT_EQ(table->static_ui_tbl().size(), 1u);

    // A root that is not an array, and an empty file, are no rows either.
    dir.write("object.json", R"({"ID":3})");
    dir.write("empty.json", "");
    EXPECT_TRUE(table->Load("object.json"));
    EXPECT_TRUE(table->Load("empty.json"));
    // Neither an object at the top level nor an empty file clears the table: the one row of
    // "ui.json" is still the only one.
    EXPECT_EQ(table->static_ui_tbl().size(), 1u);
    EXPECT_TRUE(log.contains("empty.json"));
}

// The last row with an id wins, both within a file and across files. This is the opposite of equal
// member names inside one row, where the first wins.
TEST_F(TableTest, RowsWithEqualIdsReplaceEarlierOnesAndASecondFileAddsRows) {
    dir.write("ui1.json",
              R"([{"ID":4,"File":"first.json"},{"ID":5,"File":"five.json"},{"ID":4,"File":"second.json"}])");
    dir.write("ui2.json", R"([{"ID":5,"File":"five again.json"},{"ID":6,"File":"six.json"}])");
    PSStaticUITbl* table = PSStaticUITbl::SharedStaticUITbl();
    ASSERT_TRUE(table->Load("ui1.json"));
    EXPECT_EQ(table->static_ui(4)->file(), "second.json");
    ASSERT_TRUE(table->Load("ui2.json"));
    // The first file leaves ids 4 and 5, since its third row replaces its first. The second file
    // replaces 5 and adds 6, which makes three rows, and id 4 is untouched.
    EXPECT_EQ(table->static_ui_tbl().size(), 3u);
    EXPECT_EQ(table->static_ui(4)->file(), "second.json");
    EXPECT_EQ(table->static_ui(5)->file(), "five again.json");

    dir.write("ani.json", R"([{"AniID":7,"AniName":"old"},{"AniID":7,"AniName":"new"}])");
    ASSERT_TRUE(PSAniTbl::SharedAniTbl()->Load("ani.json"));
    EXPECT_EQ(PSAniTbl::SharedAniTbl()->ani(7)->ani_name(), "new");
    // The replaced row was released: only the table holds the new one once the pool drains.
    pool.clear();
    // While the pool still holds a reference the count would be higher, so it is read only after
    // the pool was emptied. A count of 1 leaves the table as the single owner.
    EXPECT_EQ(PSAniTbl::SharedAniTbl()->ani(7)->getReferenceCount(), 1u);
}

TEST_F(TableTest, MemberLookupTakesTheFirstExactMatchAndAbsentOrMistypedMembersReadEmpty) {
    LogCapture log;
    // Three elements with different faults: a row without "ID" that also has a key differing only
    // in case, a row with "File" twice and a number as "Name", and a bare number in place of a
    // row.
    dir.write("ui.json", R"([
        {"Name":"no id","File":"f.json","file":"other case"},
        {"ID":3,"File":"first.json","File":"second.json","Name":17},
        42
    ])");
    PSStaticUITbl* table = PSStaticUITbl::SharedStaticUITbl();
    ASSERT_TRUE(table->Load("ui.json"));
    // A missing id reads 0, and in the UI table that row is kept under id 0. The item and monster
    // tables check their ids and leave such a row out.
    ASSERT_NE(table->static_ui(0), nullptr);
    EXPECT_EQ(table->static_ui(0)->file(), "f.json");
    // The background member is absent from both rows, yet it is not among the lines counted below:
    // an optional member reads empty without a message.
    EXPECT_EQ(table->static_ui(0)->background_file(), "");
    EXPECT_EQ(table->static_ui(3)->file(), "first.json");
    EXPECT_EQ(table->static_ui(3)->name(), "");
    // The row without its id and the mistyped member are each one line, the first kept as the file's
    // first field fault; the element that is not an object is skipped with one line naming the file.
    EXPECT_EQ(table->field_fault(), "table \"ui.json\": row 0: \"ID\" is missing");
    EXPECT_TRUE(log.contains("table \"ui.json\": row 1: \"Name\" is not a string"));
    // The rows are those with ids 0 and 3; the element 42 adds none.
    EXPECT_EQ(table->static_ui_tbl().size(), 2u);
    EXPECT_EQ(log.count("ui.json"), 3);
}

// The tables share one way of reporting a faulty member, so one list of cases goes through all
// seven of them. Each text has a single fault, with its other required members in place, so that
// exactly one line is expected for it.
TEST_F(TableTest, AMistypedOrMissingMemberIsOneLineNamingFileRowAndKeyAndTheRowIsKept) {
    struct Case {
        std::function<bool(const std::string&)> load;
        std::string text;
        const char* line;
        // A row whose id cannot be played is also left out, in a second line.
        bool left_out = false;
    };
    // All four pages list tool 0, so the role rows report only their picture members. Tool 0 is
    // the item row with ClassID 1, which an earlier case has loaded by the time the role rows are
    // checked.
    const std::string pages = R"("menuItem1":"{0}","menuItem2":"{0}","menuItem3":"{0}","menuItem4":"{0}")";
    auto ui = [](const std::string& f) { return PSStaticUITbl::SharedStaticUITbl()->Load(f); };
    auto ani = [](const std::string& f) { return PSAniTbl::SharedAniTbl()->Load(f); };
    auto item = [](const std::string& f) { return PSStaticItemTbl::SharedStaticItemTbl()->Load(f); };
    auto monster = [](const std::string& f) { return PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load(f); };
    auto role = [](const std::string& f) { return PSStaticRoleTbl::SharedStaticRoleTbl()->Load(f); };
    auto particle = [](const std::string& f) { return PSParticleTbl::SharedParticalTbl()->Load(f); };
    auto config = [](const std::string& f) { return PSConfigTbl::SharedConfigTbl()->Load(f); };
    // The order matters, because the tables are not cleared between the cases and the checks after
    // the loop read what has built up. The two role rows share id 1, so the second, with the empty
    // "uncheckImg", is the one that remains.
    const Case cases[] = {
        {config,
         R"([{"Ani":1,"StaticRole":"","StaticItem":"","StaticMonster":"","StaticUI":"","Particle":""}])",
         R"(table "t.json": the first element: "Ani" is not a string)"},
        {ui, R"([{"ID":"2","File":"a.json"}])", R"(table "t.json": row 0: "ID" is not a whole number)"},
        {ui, R"([{"ID":1,"File":"a.json"},{"ID":2}])", R"(table "t.json": row 1: "File" is missing)"},
        {ani, R"([{"AniID":1,"AniFilePath":"a.json","AniName":7}])",
         R"(table "t.json": row 0: "AniName" is not a string)"},
        {item, R"([{"ClassID":1.5}])", R"(table "t.json": row 0: "ClassID" is not a whole number)", true},
        {item, R"([{"ClassID":1,"Target":[0,5]}])", R"(table "t.json": row 0: "Target" is not a string)"},
        {monster, R"([{"Name":"ulcer","HitProcessParm":"{1}"}])",
         R"(table "t.json": row 0: "ClassID" is missing)", true},
        {role, R"([{"ID":1,"uncheckImg":"u.png",)" + pages + "}]",
         R"(table "t.json": row 0: "checkImg" is missing)"},
        {role, R"([{"ID":1,"checkImg":"c.png","uncheckImg":"",)" + pages + "}]",
         R"(table "t.json": row 0: "uncheckImg" is not a non-empty string)"},
        {particle, R"([{"ID":9,"ResFilePath":99999999999}])",
         R"(table "t.json": row 0: "ResFilePath" is not a string)"},
        {particle, R"({"ID":9})", R"(table "t.json": the top level is not an array, no rows read)"},
        {particle, "[]", R"(table "t.json": no rows)"},
    };
    for (const Case& c : cases) {
        dir.write("t.json", c.text);
        LogCapture log;
        EXPECT_TRUE(c.load("t.json")) << c.text;
        // For an id that cannot be read two lines are due: one for the member itself, and one
        // because the 0 read in its place is outside the allowed ids. With 1.5 as ClassID the
        // value is not rounded but taken as 0.
        ASSERT_EQ(log.lines().size(), c.left_out ? 2u : 1u) << c.text;
        EXPECT_EQ(log.lines()[0], c.line) << c.text;
        if (c.left_out) {
            EXPECT_NE(log.lines()[1].find("(id 0): \"ClassID\" is 0, outside 1 to"), std::string::npos)
                << log.lines()[1];
        }
    }
    // The rows stay, with the faulty member read as empty: the patient shows no picture; an ailment
    // without an id is left out.
    ASSERT_NE(PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(1), nullptr);
    EXPECT_EQ(PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(1)->uncheck_img(), "");
    ASSERT_NE(PSStaticUITbl::SharedStaticUITbl()->static_ui(2), nullptr);
    // The id given as the text "2" is not converted: its row lies under id 0 with file "a.json".
    // The row found under id 2 comes from the case after it.
    EXPECT_EQ(PSStaticUITbl::SharedStaticUITbl()->static_ui(0)->file(), "a.json");
    EXPECT_EQ(PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monster(0), nullptr);
}

TEST_F(TableTest, ItemMoveRangeWithoutARightOrTopEdgeSpansTheVisibleScreen) {
    // A visible size other than the game's own design size, read from the engine at loading.
    engine::View view;
    // 360 by 640 and 720 by 1280 have the same proportions, a factor of 2 both ways, so the
    // letterbox fit leaves no bars and the visible size is exactly 720 by 1280.
    view.setFrameSize(360, 640);
    view.setDesignResolution(720, 1280, engine::FitPolicy::Letterbox);
    // Puts the view on the shared stage and takes it off again when the test ends, also when a
    // failed ASSERT returns early. It must be declared after the view: locals are destroyed in
    // reverse order, so the stage lets go of the view before the view is gone.
    struct OnStage {
        explicit OnStage(engine::View* shown) { engine::Stage::getInstance()->setView(shown); }
        ~OnStage() { engine::Stage::getInstance()->setView(nullptr); }
    } on_stage(&view);
    struct Case {
        const char* move_range;
        engine::Rect expected;
    };
    // An edge is the origin plus the size, and a side is widened only when its edge comes to 0.
    // For {-100,0,100,0} the right edge is -100 + 100 = 0, so the width becomes 720. A missing
    // range reads as zeros and is treated like the first case.
    const Case cases[] = {
        {R"("MoveRange":"{0,0,0,0}")", {0.0f, 0.0f, 720.0f, 1280.0f}},
        // Right edge 100 and top edge 50: nothing is widened.
        {R"("MoveRange":"{100,50,0,0}")", {100.0f, 50.0f, 0.0f, 0.0f}},
        // Right edge 0 (the origin stays at -100), top edge 0.
        {R"("MoveRange":"{-100,0,100,0}")", {-100.0f, 0.0f, 720.0f, 1280.0f}},
        {"", {0.0f, 0.0f, 720.0f, 1280.0f}},
    };
    for (const Case& c : cases) {
        const StaticItem* item = LoadItem(c.move_range);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->move_range(), c.expected) << c.move_range;
    }
}

TEST_F(TableTest, ItemRowReadsEveryFieldAndItsAccessorsAnswerNoneOutsideTheirLists) {
    const StaticItem* item = LoadItem(R"("Name":"spray","Target":"{0,5}","HandleEvents":"{0,1,2}",
        "SoundID":"{3,-1,4}","AniID":"{10,11}","Tips":"tip.png","TipsPos":"{12.5,30}",
        "Trigger":"{1,2,3}","ConfigPos":"{300,400}","RoleAniType":2,"HitProcessID":7,
        "HitProcessParm":"{0.5,2}")");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "spray");
    // The valid indices for "{0,5}" are 0 and 1. Index 2, asked for further down, is the first one
    // past the end.
    EXPECT_EQ(item->target_size(), 2);
    EXPECT_EQ(item->target_cls_id(1), 5);
    // Events are searched by value, not by position, so the order in "HandleEvents" does not
    // matter to ExistEventId(), while fsm_event() reads by position.
    EXPECT_TRUE(item->ExistEventId(kItemEventTouchMove));
    EXPECT_FALSE(item->ExistEventId(kItemEventShakeDevice));
    EXPECT_EQ(item->fsm_events_size(), 3);
    // Sounds and animations are read by position, with the enum value as index: 4 is the third
    // sound and 11 the second animation. The -1 between the sounds must stay, or the later sounds
    // would move down.
    EXPECT_EQ(item->sound_id(kItemSoundTrigger), 4);
    EXPECT_EQ(item->ani_id(kItemAniPlay), 11);
    EXPECT_EQ(item->tips(), "tip.png");
    EXPECT_EQ(item->tips_pos(), engine::Vec2(12.5f, 30.0f));
    EXPECT_EQ(item->trigger_rect(), engine::Rect(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(item->config_pos(), engine::Vec2(300.0f, 400.0f));
    EXPECT_EQ(item->role_ani_type(), 2);
    EXPECT_EQ(item->hit_process_id(), 7);
    EXPECT_EQ(item->hit_process_parms(), (std::vector<float>{0.5f, 2.0f}));

    LogCapture log;
    EXPECT_EQ(item->ani_id(kItemAniRelease), 0);
    EXPECT_EQ(item->target_cls_id(2), 0);
    EXPECT_EQ(item->fsm_event(-1), -1);
    // Each of the three look-ups outside its list logs one error and returns a value meaning none.
    // That value depends on the accessor: 0 for animations and targets, -1 for events.
    EXPECT_EQ(log.errorCount(), 3);

    // A row without lists: empty lists, no hit process, and a sound lookup that asserts instead of
    // reading past the list.
    const StaticItem* bare = LoadItem("");
    EXPECT_TRUE(bare->targets().empty());
    EXPECT_EQ(bare->hit_process_id(), 0);
    EXPECT_EQ(bare->sound_id(kItemSoundTouch), -1);
    // The capture is still the one from above, so the sound look-up on the row without lists
    // raises the count from 3 to 4.
    EXPECT_EQ(log.errorCount(), 4);
}

TEST_F(TableTest, MonsterTriggerNumTruncatesTheFirstHitParameter) {
    struct Case {
        const char* parms;
        std::int32_t trigger_num;
        bool has_timing;
        bool has_link;
    };
    // Hit counts below 1 or beyond the bound leave the row out (PlayValuesOutOfRangeLeaveTheRowOut).
    const Case cases[] = {
        {"{3,0}", 3, true, false},
        {"{2.9}", 2, false, false},
        {"{1,1,4}", 1, true, true},
        {"{99.5}", 99, false, false},
    };
    for (const Case& c : cases) {
        const StaticMonster* monster = LoadMonster(std::string(R"("HitProcessParm":")") + c.parms + "\"");
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->trigger_num(), c.trigger_num) << c.parms;
        EXPECT_EQ(monster->hit_process_parm_exist(kParmHitTiming), c.has_timing) << c.parms;
        EXPECT_EQ(monster->hit_process_parm_exist(kParmLinkedMonster), c.has_link) << c.parms;
    }
}

TEST_F(TableTest, TheLinkedAilmentIsAWholeRowIdMinusOneWhateverTheParameterHolds) {
    // Links beyond the ailments, or not numbers, leave the row out (PlayValuesOutOfRangeLeaveTheRowOut).
    const std::pair<const char*, int> cases[] = {{"{1,1,5}", 4}, {"{1,1,2.9}", 1}, {"{1,1,32}", 31}};
    // The third number is cut to a whole number first and then lowered by one: 2.9 becomes 2 and
    // then 1. The highest allowed link, 32, gives 31.
    for (const auto& [parms, linked] : cases) {
        const StaticMonster* monster = LoadMonster(std::string(R"("HitProcessParm":")") + parms + "\"");
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->linked_monster_type(), linked) << parms;
    }
}

// Positions are treated more mildly than the numbers the play depends on: an item with a place too
// far out is kept, with the nearest bound in place of the value. Each coordinate is limited by
// itself, so the 5 beside 100000 is unchanged.
TEST_F(TableTest, PlacesAndAreasBeyondTheirBoundTakeItWithOneWarningNamingFileRowAndKey) {
    LogCapture log;
    const StaticItem* item = LoadItem(R"("ConfigPos":"{100000,5}","Trigger":"{0,0,-3e38,10}")");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->config_pos(), engine::Vec2(16384.0f, 5.0f));
    EXPECT_EQ(item->trigger_rect(), engine::Rect(0.0f, 0.0f, -16384.0f, 10.0f));
    // Limiting a place is only a warning, so nothing may be counted as an error.
    EXPECT_EQ(log.errorCount(), 0);
    // The lines are compared as a whole list, so a further message, a second one for the same key
    // or another order of the two would fail.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            R"(table "item.json": row 0: "ConfigPos" is [100000, 5], outside -16384 to 16384; [16384, 5] is used)",
            R"(table "item.json": row 0: "Trigger" is [0, 0, -3e+38, 10], outside -16384 to 16384; [0, 0, -16384, 10] is used)"}));
}

// Every number the play depends on is checked at load: a row outside its range is named once (file, row,
// id, key, value and range) and left out, and the rows beside it load.
TEST_F(TableTest, PlayValuesOutOfRangeLeaveTheRowOut) {
    struct Case {
        const char* table;
        std::string row;
        const char* line;
    };
    // Positions in the messages count from 1, so the nan in "{0,nan}" is number 2. Values that are
    // not finite get a message of their own instead of a range. The numbers are held as floats,
    // and so 2147483647 and 2147483648 are both printed as 2.14748e+09. In "SoundID" -1 is allowed
    // and only the 99 is reported.
    const Case cases[] = {
        {"monster", R"({"ClassID":1,"HitProcessParm":"{0}"})",
         R"("HitProcessParm hit count" is 0, outside 1 to 100)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{-3,1}"})", R"(hit count" is -3, outside 1 to 100)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{2147483647}"})",
         R"(hit count" is 2.14748e+09, outside 1)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{2147483648}"})",
         R"(hit count" is 2.14748e+09, outside 1)"},
        {"monster", R"({"ClassID":1})", R"("HitProcessParm" gives no hit count)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{inf}"})",
         R"("HitProcessParm" number 1 is inf, not a finite)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{1,0,33}"})",
         R"(linked ailment" is 33, outside 1 to 32)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{1,1,nan}"})", R"("HitProcessParm" number 3 is nan)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{1}","ActionProcessParm":"{0,nan}"})",
         R"("ActionProcessParm" number 2 is nan)"},
        {"monster", R"({"ClassID":1,"HitProcessParm":"{1}","ActionProcessID":7})",
         R"("ActionProcessID" is 7, outside 0 to 2)"},
        {"monster", R"({"ClassID":40,"HitProcessParm":"{1}"})",
         R"((id 40): "ClassID" is 40, outside 1 to 32)"},
        {"item", R"({"ClassID":0})", R"((id 0): "ClassID" is 0, outside 1 to 17)"},
        {"item", R"({"ClassID":1,"Target":"{33}"})", R"("Target" is 33, outside 0 to 32)"},
        {"item", R"({"ClassID":1,"SoundID":"{2,-1,99}"})", R"("SoundID" is 99, outside -1 to 27)"},
        {"item", R"({"ClassID":1,"HitProcessParm":"{1,-inf}"})", R"("HitProcessParm" number 2 is -inf)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The bad row between two good ones (ids 2 and 3).
        const std::string good2 = std::string(R"({"ClassID":2,"HitProcessParm":"{1}"},)");
        // The good rows serve both tables, and the monster table needs the hit count they carry.
        // One stands on each side of the bad row, so the loading must go on after leaving a row
        // out.
        const std::string good3 = std::string(R"(,{"ClassID":3,"HitProcessParm":"{1}"})");
        dir.write(std::string(c.table) + ".json", "[" + good2 + c.row + good3 + "]");
        LogCapture log;
        if (std::string(c.table) == "monster") {
            PSStaticMonsterTbl* table = PSStaticMonsterTbl::SharedStaticMonsterTbl();
            // Load() adds to the rows already held. Without clearing, a row wrongly kept in one
            // case would be counted again in the following ones.
            table->Clear();
            EXPECT_TRUE(table->Load("monster.json"));
            EXPECT_EQ(table->static_monsters().size(), 2u);
        } else {
            PSStaticItemTbl* table = PSStaticItemTbl::SharedStaticItemTbl();
            table->Clear();
            EXPECT_TRUE(table->Load("item.json"));
            EXPECT_EQ(table->static_items().size(), 2u);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        // Rows count from 0, so the one in the middle is row 1. The search text ends before the id
        // because the ids differ between the cases: 1, 40 and 0.
        EXPECT_NE(log.lines()[0].find(std::string("table \"") + c.table + ".json\": row 1 (id "),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("; the row is left out"), std::string::npos) << log.lines()[0];
    }
}

// A patient is offered only when each of its four pages lists tools the tool table has, each treating
// ailments the ailment table has; the others are named once and left out.
TEST_F(TableTest, APatientWhosePagesCannotBeClearedIsNotOffered) {
    // Pages number tools from 0, so tool n is the row with ClassID n + 1. Tool 2 is thus ClassID
    // 3, whose target 5 has no monster row. Tool 1 has 0 among its targets, and this does not stop
    // patient 1 from being offered although no ailment has id 0.
    dir.write(
        "item.json",
        R"([{"ClassID":1,"Target":"{1}"},{"ClassID":2,"Target":"{0,2}"},{"ClassID":3,"Target":"{5}"}])");
    dir.write("monster.json",
              R"([{"ClassID":1,"HitProcessParm":"{1}"},{"ClassID":2,"HitProcessParm":"{2}"}])");
    // Tools and ailments are loaded before the patients because the pages are checked against both
    // tables while the role file is being loaded.
    ASSERT_TRUE(PSStaticItemTbl::SharedStaticItemTbl()->Load("item.json"));
    ASSERT_TRUE(PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load("monster.json"));
    const std::string pages = R"("menuItem1":"{0}","menuItem2":"{1}","menuItem3":"{0,1}","menuItem4":"{1}")";
    struct Case {
        std::string row;
        const char* line; // null when offered
    };
    // Only the first row is acceptable; the others have one fault each. A page that is absent and
    // a page with "{}" get the same message. In row 6 the number is beyond 32 bits, so the list
    // reader limits it to 2147483647, and this is the tool named in the message. Row 7 has good
    // pages and fails on its id alone.
    const Case cases[] = {
        {R"({"ID":1,"checkImg":"a.png","uncheckImg":"b.png",)" + pages + "}", nullptr},
        {R"({"ID":2,"checkImg":"a.png","uncheckImg":"b.png","menuItem1":"{0}","menuItem2":"{1}","menuItem3":"{0}"})",
         R"("menuItem4" lists no tool)"},
        {R"({"ID":3,"checkImg":"a.png","uncheckImg":"b.png","menuItem1":"{0}","menuItem2":"{}","menuItem3":"{0}","menuItem4":"{0}"})",
         R"("menuItem2" lists no tool)"},
        {R"({"ID":4,"checkImg":"a.png","uncheckImg":"b.png","menuItem1":"{0,9}","menuItem2":"{1}","menuItem3":"{0}","menuItem4":"{0}"})",
         R"("menuItem1" lists tool 9, which the tool table does not have)"},
        {R"({"ID":5,"checkImg":"a.png","uncheckImg":"b.png","menuItem1":"{2}","menuItem2":"{1}","menuItem3":"{0}","menuItem4":"{0}"})",
         R"("menuItem1": tool 2 treats ailment 5, which the ailment table does not have)"},
        {R"({"ID":6,"checkImg":"a.png","uncheckImg":"b.png","menuItem1":"{0}","menuItem2":"{99999999999}",)"
         R"("menuItem3":"{0}","menuItem4":"{0}"})",
         R"("menuItem2" lists tool 2147483647, which the tool table does not have)"},
        {R"({"ID":7,"checkImg":"a.png","uncheckImg":"b.png",)" + pages + "}",
         R"((id 7): "ID" is 7, outside 1 to 6)"},
    };
    std::string rows;
    for (const Case& c : cases) {
        rows += (rows.empty() ? "" : ",") + c.row;
    }
    dir.write("role.json", "[" + rows + "]");
    LogCapture log;
    ASSERT_TRUE(PSStaticRoleTbl::SharedStaticRoleTbl()->Load("role.json"));
    EXPECT_EQ(PSStaticRoleTbl::SharedStaticRoleTbl()->static_roles().size(), 1u);
    EXPECT_NE(PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(1), nullptr);
    ASSERT_EQ(log.lines().size(), std::size(cases) - 1);
    // Lines come in the order of the rows and the offered patient causes none, so the line for
    // case i stands at i - 1.
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        EXPECT_NE(log.lines()[i - 1].find(cases[i].line), std::string::npos) << log.lines()[i - 1];
    }
}

// A nan has no nearest bound and becomes 0, while an infinite coordinate takes the bound on its
// own side. There is one line for each key, not for each coordinate: "TipsPos" has two bad values
// and gives one line, which makes two in all.
TEST_F(TableTest, PointsThatAreNotNumbersTakeTheBoundNearestZero) {
    LogCapture log;
    const StaticItem* item = LoadItem(R"("ConfigPos":"{nan,5}","TipsPos":"{inf,-inf}")");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->config_pos(), engine::Vec2(0.0f, 5.0f));
    EXPECT_EQ(item->tips_pos(), engine::Vec2(16384.0f, -16384.0f));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TableTest, MonsterRowReadsItsMotionFlagsAndAnimations) {
    const StaticMonster* monster = LoadMonster(R"("Name":"ulcer","ActionProcessID":2,
        "ActionProcessParm":"{0,100,200,50,-90,4}","HandleEvents":"{6,8}","AniID":"{0,0,15,16}",
        "HitProcessParm":"{1,1,5}")");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->action_process_id(), 2);
    // The list has six numbers, so 5 is its last valid index. Index 6, further down, is the first
    // outside and answers 0 with an error.
    ASSERT_TRUE(monster->action_process_parm_exist(static_cast<EGameProcessParmIndex>(5)));
    EXPECT_EQ(monster->action_process_parm(static_cast<EGameProcessParmIndex>(4)), -90.0f);
    EXPECT_TRUE(monster->ExistEventId(kMonsterFlagContinuousHit));
    EXPECT_FALSE(monster->ExistEventId(kMonsterFlagNoTriggerCount));
    // The zeros at the front are kept, as the place in the list tells which animation is meant.
    EXPECT_EQ(monster->ani_ids(), (std::vector<std::int32_t>{0, 0, 15, 16}));
    // This accessor gives the number as written in the table. linked_monster_type() would answer 4
    // for the same row, one less.
    EXPECT_EQ(monster->hit_process_parm(kParmLinkedMonster), 5.0f);
    EXPECT_EQ(monster->fsm_event(1), 8);

    LogCapture log;
    EXPECT_EQ(monster->action_process_parm(static_cast<EGameProcessParmIndex>(6)), 0.0f);
    EXPECT_EQ(monster->fsm_event(2), -1);
    EXPECT_EQ(log.errorCount(), 2);
}

// A role row holds only animation ids. ani_name() takes the id at the expression's place and looks
// up its name in the animation table, so the rows of both tables are needed for a name.
TEST_F(TableTest, RoleAnimationsResolveThroughTheAnimationTable) {
    dir.write("ani.json", R"([{"AniID":102,"AniName":"blink"},{"AniID":107,"AniName":"pose3"}])");
    dir.write("role.json", R"([
        {"ID":1,"Name":"girl","checkImg":"c.png","uncheckImg":"u.png","Ani":"{101,102,103,104,105,106,107}",
         "menuItem1":"{2,3}","menuItem2":"{1}","menuItem3":"{5}","menuItem4":"{11,12,13,14}"},
        {"ID":2,"Ani":"{101,102}","menuItem1":"{0}","menuItem2":"{0}","menuItem3":"{0}","menuItem4":"{0}"}
    ])");
    ASSERT_TRUE(PSAniTbl::SharedAniTbl()->Load("ani.json"));
    ASSERT_TRUE(PSStaticRoleTbl::SharedStaticRoleTbl()->Load("role.json"));
    const StaticRole* girl = PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(1);
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->check_img(), "c.png");
    EXPECT_EQ(girl->uncheck_img(), "u.png");
    EXPECT_EQ(girl->ani_id(kExpressionCloseEye), 102);
    EXPECT_EQ(girl->ani_name(kExpressionCloseEye), "blink");
    // This is the last of the seven entries: id 107 at index 6, whose animation row is named
    // "pose3".
    EXPECT_EQ(girl->ani_name(kExpressionPhoto3), "pose3");
    EXPECT_EQ(girl->ani_name(kExpressionNormal), ""); // no animation row 101
    EXPECT_EQ(girl->menu_item4(), (std::vector<std::int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(girl->menu_item2(), (std::vector<std::int32_t>{1}));

    // A short list reads the missing expressions as animation 0.
    const StaticRole* shortList = PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(2);
    ASSERT_NE(shortList, nullptr);
    LogCapture log;
    EXPECT_EQ(shortList->ani_id(kExpressionPhoto1), 0);
    EXPECT_EQ(shortList->ani_name(kExpressionPhoto1), "");
    // A list that is too short is not an error as long as the expression itself is a valid one.
    // The value 7 in the next look-up is past the seven expressions, 0 to 6, and this does count
    // as an error.
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(shortList->ani_id(static_cast<ERoleExpression>(7)), 0);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(TableTest, ParticleTypesAreRowIdsMinusOne) {
    dir.write("particle.json", R"([{"ID":9,"Name":"stars","ResFilePath":"particles/stars.plist"}])");
    PSParticleTbl* table = PSParticleTbl::SharedParticalTbl();
    ASSERT_TRUE(table->Load("particle.json"));
    // There are two ways to ask for a row: by type, where one is added to reach the row id, and by
    // the id as a plain integer. Type 8 and id 9 must therefore give the same object, and mixing
    // them up would show the neighbouring effect.
    const PSParticle* stars = table->particle(EParticleType{8});
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars, table->particle(9));
    EXPECT_EQ(stars->name(), "stars");
    EXPECT_EQ(stars->res_file_path(), "particles/stars.plist");
    LogCapture log;
    EXPECT_EQ(table->particle(0), nullptr);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(TableTest, LoadGameLoadsEveryTableTheConfigurationNames) {
    dir.write("data/config.json",
              R"([{"Ani":"t/ani.json","StaticRole":"t/role.json","StaticItem":"t/item.json",
        "StaticMonster":"t/monster.json","StaticUI":"t/ui.json","Particle":"t/particle.json"}])");
    // LoadConfig() already loads the UI table and refuses it when a layout has no row, so the full
    // set is needed to get as far as LoadGame().
    dir.write("t/ui.json", EveryLayoutRow());
    dir.write("t/ani.json", R"([{"AniID":1,"AniFilePath":"ani/a.json","AniFileName":"a","AniName":"idle"}])");
    dir.write("t/item.json", R"([{"ClassID":1}])");
    dir.write("t/monster.json", R"([{"ClassID":2,"HitProcessParm":"{1}"}])");
    // The pages list tool 0, which is the item with ClassID 1 written above. That item has no
    // targets, and the patient is still offered.
    dir.write("t/role.json",
              R"([{"ID":3,"menuItem1":"{0}","menuItem2":"{0}","menuItem3":"{0}","menuItem4":"{0}"}])");
    dir.write("t/particle.json", R"([{"ID":4}])");
    // The configuration must be loaded first, since LoadGame() takes the paths of the other five
    // tables from it.
    ASSERT_TRUE(PSConfigManager::SharedConfigManager()->LoadConfig());
    EXPECT_TRUE(PSConfigManager::SharedConfigManager()->LoadGame());
    const PSAni* ani = PSAniTbl::SharedAniTbl()->ani(1);
    ASSERT_NE(ani, nullptr);
    EXPECT_EQ(ani->file_path(), "ani/a.json");
    EXPECT_EQ(ani->file_name(), "a");
    EXPECT_NE(PSStaticItemTbl::SharedStaticItemTbl()->static_item(1), nullptr);
    EXPECT_NE(PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monster(2), nullptr);
    EXPECT_NE(PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(3), nullptr);
    EXPECT_NE(PSParticleTbl::SharedParticalTbl()->particle(4), nullptr);
}

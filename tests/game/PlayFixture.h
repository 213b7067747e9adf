// PlayFixture: the game content (layout 6) and the game menu (layout 7) built by the real logics on tiny
// layout files of their own, with a monster table of 32 still, one-hit ailments that the test may change
// before SetUp builds the layouts, an item table of 17 tools, the runtime lists and both play machines.
// The ailments' machines are ticked by Tick(), as the global tick would.
#pragma once

#include "ScreenFixture.h"

#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/PSPlay/GameMonsterWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGameMenu.h"
#include "StateMachine/FsmScheduler.h"

#include <map>
#include <string>

// Gives a test a playable game content and menu without the shipped layouts. SetUp only registers
// the two logic creators, and nothing is built until the test calls Build, so a test fills
// monster_rows and item_rows between the two and reaches the widgets through content(), menu() and
// monster() afterwards. Build turns the rows into table files, loads them, fills the user and
// runtime data and then adds the layouts. Those live in shared singletons that outlast a test,
// which is why TearDown empties them again. Time moves for the ailments' machines only when Tick
// is called.
class PlayFixture : public ScreenFixture {
protected:
    // Ailment rows by type, as JSON members after "ClassID"; unlisted types are still one-hit ailments.
    std::map<int, std::string> monster_rows;
    // Tool rows by type, likewise; unlisted tools have no targets.
    std::map<int, std::string> item_rows;

    void SetUp() override {
        ScreenFixture::SetUp();
        // The creator gives up its own reference through autorelease, so the logic lives on only
        // if its receiver retains it.
        PSLayoutLogicFactory::SetCreator(kLayoutGameContent, [](ELayoutId id) {
            auto* logic = new PSGameContent(id);
            logic->autorelease();
            return logic;
        });
        PSLayoutLogicFactory::SetCreator(kLayoutGameMenu, [](ELayoutId id) {
            auto* logic = new PSGameMenu(id);
            logic->autorelease();
            return logic;
        });
    }

    // Writes the tables and layouts and builds the two layouts, menu first as the loading screen does.
    void Build() {
        // A row's key is the type, counted from 0, while ClassID is one higher: monster_rows[2] is
        // written as ClassID 3. Lists inside the rows, such as a tool's Target, use class ids, so
        // "{3,4,5}" means types 2, 3 and 4.
        std::string monsters = "[";
        for (int type = 0; type < kGameMonsterTypeCount; ++type) {
            const auto it = monster_rows.find(type);
            // The comma after ClassID is always written because a default row stands in for an
            // unlisted type. A listed row must therefore hold at least one member, or the JSON
            // ends in a stray comma.
            monsters += std::string(type ? "," : "") + "{\"ClassID\": " + std::to_string(type + 1) + ", " +
                        (it != monster_rows.end() ? it->second : R"("HitProcessParm": "{1,0}")") + "}";
        }
        dir.write("data/monster.json", monsters + "]");
        std::string items = "[";
        for (int type = 0; type < kGameItemTypeCount; ++type) {
            const auto it = item_rows.find(type);
            // Here the comma comes with the row, since an unlisted tool is its ClassID alone, as
            // in {"ClassID": 5}.
            items += std::string(type ? "," : "") + "{\"ClassID\": " + std::to_string(type + 1) +
                     (it != item_rows.end() ? ", " + it->second : std::string()) + "}";
        }
        dir.write("data/item.json", items + "]");
        PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load("data/monster.json");
        PSStaticItemTbl::SharedStaticItemTbl()->Load("data/item.json");
        PSUserInfo::SharedUserInfo()->Initialize();
        PSRuntimeInfo::SharedRuntimeInfo()->Initialize();
        // Set after both Initialize calls. A test that needs another patient replaces it once
        // Build has returned.
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(kRolePatient0);
        dir.write("ui/l6.json", ContentLayout());
        dir.write("ui/l7.json", MenuLayout());
        PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutGameMenu);
        PSLayoutManager::SharedLayoutManager()->AddLayout(kLayoutGameContent);
    }

    void TearDown() override {
        // The cast names the pointer overload, as opposed to the one that takes a role id.
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(static_cast<PSRoleInfo*>(nullptr));
        PSLayoutManager::SharedLayoutManager()->Clear();
        FsmScheduler::SharedFsmScheduler()->Clear();
        PSUserInfo::SharedUserInfo()->Clear();
        PSStaticMonsterTbl::SharedStaticMonsterTbl()->Clear();
        PSStaticItemTbl::SharedStaticItemTbl()->Clear();
        ScreenFixture::TearDown();
    }

    PSGameContent* content() const { return LogicOf<PSGameContent>(kLayoutGameContent); }
    PSGameMenu* menu() const { return LogicOf<PSGameMenu>(kLayoutGameMenu); }
    GameMonsterWidget* monster(int type) const {
        // Goes through content(), so Build must have run. A type out of range gives null.
        return content()->monster(static_cast<EGameMonsterType>(type));
    }

    // One pass of the machine scheduler per call.
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // Each pass advances the machines by one kFrame and does not step the stage, so a
            // state change that needs two passes needs Tick(2).
            FsmScheduler::SharedFsmScheduler()->Tick(kFrame);
        }
    }

    // Every ailment picture 40 x 40 at (100 + 10 type, 100) in its panel; panels and tongues at the origin.
    static std::string Picture(const std::string& name, int type) {
        // Pictures are 40 wide but only 10 apart, so neighbours overlap by 30: type 3 is placed at
        // x 130 and type 4 at x 140. Hit tests rely on this to have several ailments under one
        // tool.
        return R"({"class": "ImageWidget", "name": ")" + name + R"(", "position": [)" +
               std::to_string(100 + 10 * type) + R"(, 100], "size": [40, 40]})";
    }
    static std::string ContentLayout() {
        // The place in these arrays decides the type: down holds types 1 to 12, up 13 to 20 and in
        // 21 to 30. Names repeat between panels, so Image_canzha1 is type 9 here and type 21 in
        // the inner panel.
        const char* down[] = {"Image_shetai",  "Image_pao1",    "Image_pao2",    "Image_liewen1",
                              "Image_liewen2", "Image_liewen3", "Image_liewen4", "Image_liewen5",
                              "Image_canzha1", "Image_canzha2", "Image_canzha3", "Image_shui"};
        const char* up[] = {"Image_baiban1",  "Image_baiban2",  "Image_shangkou1",  "Image_shangkou2",
                            "Image_kuiyang1", "Image_kuiyang2", "Image_nangzhong1", "Image_nangzhong2"};
        const char* in[] = {"Image_canzha1",    "Image_canzha2",   "Image_canzha3",   "Image_nangzhong1",
                            "Image_nangzhong2", "Image_shangkou1", "Image_shangkou2", "Image_xijun1",
                            "Image_xijun2",     "Image_xijun3"};
        std::string downs, ups, ins;
        // The loop bounds are the array lengths written out and must change with them. Each
        // picture starts with a comma because its panel already has a first child, the spacer or
        // Image_hole_bg.
        for (int i = 0; i < 12; ++i)
            downs += "," + Picture(down[i], 1 + i);
        for (int i = 0; i < 8; ++i)
            ups += "," + Picture(up[i], 13 + i);
        for (int i = 0; i < 10; ++i)
            ins += "," + Picture(in[i], 21 + i);
        // Stops inside the open name string, so each use continues with the name, its closing
        // quote and the rest of the object.
        const std::string panel = R"({"class": "Panel", "position": [0, 0], "size": [640, 1066], "name": ")";
        // Type 0, Image_kouqi, sits directly in the outer panel between the two tongues, so hiding
        // a tongue leaves it alone. Type 31 has no picture of its own: it is Image_tongue_up
        // itself.
        return R"({"version": 1, "root": {"class": "Panel", "name": "Panel_6", "size": [640, 1066], "children": [)" +
               panel + R"(Panel_role"},)" + panel + R"(Panel_monster_out", "children": [
                 {"class": "ImageWidget", "name": "Image_tongue_down", "anchor": [0, 0], "size": [640, 600], "children": [)" +
               panel + R"(Panel_down_monster", "children": [{"class": "Panel", "name": "spacer"})" + downs +
               R"(]}]},)" + Picture("Image_kouqi", 0) +
               R"(, {"class": "ImageWidget", "name": "Image_tongue_up", "anchor": [0, 0], "size": [640, 600], "children": [)" +
               panel + R"(Panel_up_monster", "children": [{"class": "Panel", "name": "spacer"})" + ups +
               R"(]}]}]},)" + panel +
               R"(Panel_monster_in", "children": [{"class": "ImageWidget", "name": "Image_hole_bg"})" + ins +
               "]}]}}";
    }
    static std::string MenuLayout() {
        // Every tool gets the same place and size, so a test must move a tool before its position
        // means anything.
        auto tool = [](const char* name) {
            return std::string(R"({"class": "ImageWidget", "name": ")") + name +
                   R"(", "position": [320, 800], "size": [60, 60]})";
        };
        // Four tools stand outside the item panels, nine in the outer and four in the inner, 17 in
        // all. Image_wannengxi and Image_yaogao occur in both panels, so a search by name has to
        // start from the right one.
        return R"({"version": 1, "root": {"class": "Panel", "name": "Panel_7", "size": [640, 1066], "children": [)" +
               tool("Image_penshuiqi") + "," + tool("Image_xishuiqi") + "," + tool("Image_neikuijing_free") +
               "," + tool("Image_neikuijing_pay") +
               R"(, {"class": "Panel", "name": "Panel_items_out", "size": [640, 200], "children": [)" +
               tool("Image_baitaiyaoshui") + "," + tool("Image_penhu") + "," + tool("Image_wannengxi") + "," +
               tool("Image_yaoshui") + "," + tool("Image_penwu") + "," + tool("Image_zhentong") + "," +
               tool("Image_kuiyang") + "," + tool("Image_diguan") + "," + tool("Image_yaogao") +
               R"(]}, {"class": "Panel", "name": "Panel_items_in", "size": [640, 200], "children": [)" +
               tool("Image_jiguang") + "," + tool("Image_yaogao") + "," + tool("Image_shajunpenhu") + "," +
               tool("Image_wannengxi") + "]}]}}";
    }
};

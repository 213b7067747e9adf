#include "PSData/PSStaticRoleTbl.h"

#include "PSData/PSCoreFiles.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"

#include "base/Log.h"

#include <utility>

PSStaticRoleTbl* PSStaticRoleTbl::SharedStaticRoleTbl() {
    return engine::Singleton<PSStaticRoleTbl>::instance();
}

bool PSStaticRoleTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    ForEachRow([this](const Row& json) {
        StaticRole* row = StaticRole::Create();
        Require(json, "ID");
        row->id_ = ReadInt(json, "ID");
        row->name_ = ReadString(json, "Name");
        row->ani_ids_ = ReadIntList(json, "Ani");
        // A patient without its pictures shows an empty slot in the carousel; the line names the row.
        row->check_img_ = ReadName(json, "checkImg");
        row->uncheck_img_ = ReadName(json, "uncheckImg");
        row->menu_item1_ = ReadIntList(json, "menuItem1");
        row->menu_item2_ = ReadIntList(json, "menuItem2");
        row->menu_item3_ = ReadIntList(json, "menuItem3");
        row->menu_item4_ = ReadIntList(json, "menuItem4");
        if (Playable(json, *row)) {
            rows_[row->id_] = row;
        }
    });
    // Some table rows, but none that can be played: there is nobody to treat.
    if (parsed() && rows_.empty() && core()) {
        PSCoreFiles::Refuse(source() + ": no patient can be offered");
    }
    return true;
}

bool PSStaticRoleTbl::Playable(const Row& json, const StaticRole& row) {
    const int id = row.id_;
    if (!CheckRange(json, id, "ID", id, 1, kGameRoleTypeCount)) {
        return false;
    }
    // Each page's tools: at least one, each a tool the item table has, each treating ailments the ailment
    // table has; otherwise the page could not be cleared and the patient is not offered. (A table that was
    // not loaded, as in a look at the patient table alone, checks nothing.)
    const PSStaticItemTbl* tools = PSStaticItemTbl::SharedStaticItemTbl();
    const PSStaticMonsterTbl* ailments = PSStaticMonsterTbl::SharedStaticMonsterTbl();
    const bool checkTools = !tools->static_items().empty();
    const bool checkAilments = !ailments->static_monsters().empty();
    const std::pair<const char*, const std::vector<std::int32_t>*> menus[] = {
        {"menuItem1", &row.menu_item1_},
        {"menuItem2", &row.menu_item2_},
        {"menuItem3", &row.menu_item3_},
        {"menuItem4", &row.menu_item4_},
    };
    for (const auto& [key, menu] : menus) {
        if (menu->empty()) {
            LeaveOut(json, id, engine::stringf("\"%s\" lists no tool", key));
            return false;
        }
        for (int type : *menu) {
            if (!checkTools) {
                continue;
            }
            // A type beyond the tools has no row (and no row id: type + 1 could overflow).
            const StaticItem* tool =
                type >= 0 && type < kGameItemTypeCount ? tools->static_item(type + 1) : nullptr;
            if (!tool) {
                LeaveOut(
                    json, id,
                    engine::stringf("\"%s\" lists tool %d, which the tool table does not have", key, type));
                return false;
            }
            for (int target : tool->targets()) {
                if (checkAilments && target != 0 && !ailments->static_monster(target)) {
                    LeaveOut(json, id,
                             engine::stringf(
                                 "\"%s\": tool %d treats ailment %d, which the ailment table does not have",
                                 key, type, target));
                    return false;
                }
            }
        }
    }
    return true;
}

StaticRole* PSStaticRoleTbl::static_role(int id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
}

#include "PSData/PSStaticRoleTbl.h"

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
        rows_[row->id_] = row;
        row->name_ = ReadString(json, "Name");
        row->ani_ids_ = ReadIntList(json, "Ani");
        // A patient without its pictures shows an empty slot in the carousel; the line names the row.
        row->check_img_ = ReadName(json, "checkImg");
        row->uncheck_img_ = ReadName(json, "uncheckImg");
        row->menu_item1_ = ReadIntList(json, "menuItem1");
        row->menu_item2_ = ReadIntList(json, "menuItem2");
        row->menu_item3_ = ReadIntList(json, "menuItem3");
        row->menu_item4_ = ReadIntList(json, "menuItem4");
    });
    return true;
}

StaticRole* PSStaticRoleTbl::static_role(int id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
}

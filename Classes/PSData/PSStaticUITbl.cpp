/*
 * Loads the rows that tie a layout id to its files and finds them by id; a failed parse leaves
 * rows from earlier loads untouched.
 */
#include "PSData/PSStaticUITbl.h"

PSStaticUITbl* PSStaticUITbl::SharedStaticUITbl() {
    return engine::Singleton<PSStaticUITbl>::instance();
}

bool PSStaticUITbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    ForEachRow([this](const Row& json) {
        StaticUI* row = StaticUI::Create();
        Require(json, "ID");
        Require(json, "File");
        row->id_ = ReadInt(json, "ID");
        rows_[row->id_] = row;
        row->name_ = ReadString(json, "Name");
        row->file_ = ReadString(json, "File");
        row->background_file_ = ReadString(json, "BackgroundFlie");
    });
    return true;
}

StaticUI* PSStaticUITbl::static_ui(int layout_id) const {
    // Using find keeps an unknown id from inserting an empty row, as indexing the map would.
    auto it = rows_.find(layout_id);
    return it == rows_.end() ? nullptr : it->second.get();
}

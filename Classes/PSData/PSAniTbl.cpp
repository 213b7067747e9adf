#include "PSData/PSAniTbl.h"

PSAniTbl* PSAniTbl::SharedAniTbl() {
    static PSAniTbl table;
    return &table;
}

bool PSAniTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    ForEachRow([this](const Row& json) {
        PSAni* row = PSAni::Create(ReadInt(json, "AniID"));
        rows_[row->id_] = row;
        row->name_ = ReadString(json, "Name");
        row->file_path_ = ReadString(json, "AniFilePath");
        row->file_name_ = ReadString(json, "AniFileName");
        row->ani_name_ = ReadString(json, "AniName");
    });
    return true;
}

PSAni* PSAniTbl::ani(int id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
}

/*
 * Fills a map from animation id to row out of a JSON file, answers lookups by id, and uses the
 * stored paths to drop the skeleton files again.
 */
#include "PSData/PSAniTbl.h"

#include "skeleton/SkeletonLibrary.h"

PSAniTbl* PSAniTbl::SharedAniTbl() {
    return engine::Singleton<PSAniTbl>::instance();
}

bool PSAniTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    ForEachRow([this](const Row& json) {
        for (const char* key : {"AniID", "AniFilePath", "AniName"}) {
            Require(json, key);
        }
        PSAni* row = PSAni::Create(ReadInt(json, "AniID"));
        // The map's RefPtr keeps the autoreleased row alive; the strings are filled in afterwards
        // through the same pointer.
        rows_[row->id_] = row;
        row->name_ = ReadString(json, "Name");
        row->file_path_ = ReadString(json, "AniFilePath");
        row->file_name_ = ReadString(json, "AniFileName");
        row->ani_name_ = ReadString(json, "AniName");
    });
    return true;
}

// The paths come from the rows, so this must run before Clear().
void PSAniTbl::RemoveAllAniFiles() const {
    engine::SkeletonLibrary* library = engine::SkeletonLibrary::getInstance();
    for (const auto& [id, row] : rows_) {
        library->removeFile(row->file_path());
    }
}

PSAni* PSAniTbl::ani(int id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
}

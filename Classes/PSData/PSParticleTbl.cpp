/*
 * Fills a map of rows by id from a parsed JSON file and answers lookups from it; loads add up
 * until Clear empties the map.
 */
#include "PSData/PSParticleTbl.h"

#include "base/Log.h"

PSParticleTbl* PSParticleTbl::SharedParticalTbl() {
    return engine::Singleton<PSParticleTbl>::instance();
}

bool PSParticleTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    ForEachRow([this](const Row& json) {
        PSParticle* row = PSParticle::Create();
        Require(json, "ID");
        Require(json, "ResFilePath");
        row->id_ = ReadInt(json, "ID");
        // The map's reference keeps the autoreleased row alive; the fields below are filled
        // through the same pointer.
        rows_[row->id_] = row;
        row->name_ = ReadString(json, "Name");
        row->res_file_path_ = ReadString(json, "ResFilePath");
    });
    return true;
}

PSParticle* PSParticleTbl::particle(int id) const {
    ENGINE_ASSERT(id != 0, "particle id 0");
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
}

#include "PSData/PSConfigTbl.h"

#include "base/Log.h"

PSConfigTbl* PSConfigTbl::SharedConfigTbl() {
    return engine::Singleton<PSConfigTbl>::instance();
}

bool PSConfigTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    // A file that is missing or malformed was logged by ParseJson.
    if (!parsed()) {
        return true;
    }
    const rapidjson::Document& root = document();
    if (!root.IsArray() || root.Empty()) {
        ENGINE_LOG_ERROR("table \"%s\": the top level is not an array with an element, no paths read",
                         path.c_str());
        return true;
    }
    static const std::string kPlace = "the first element";
    const Row config(root[0], kPlace);
    if (!root[0].IsObject()) {
        ENGINE_LOG_ERROR("table \"%s\": the first element is not an object, no paths read", path.c_str());
        return true;
    }
    // A path left out is named here; its table then reads no file.
    for (const char* key : {"Ani", "StaticRole", "StaticItem", "StaticMonster", "StaticUI", "Particle"}) {
        Require(config, key);
    }
    ani_file_ = ReadString(config, "Ani");
    role_file_ = ReadString(config, "StaticRole");
    item_file_ = ReadString(config, "StaticItem");
    monster_file_ = ReadString(config, "StaticMonster");
    ui_file_ = ReadString(config, "StaticUI");
    particle_file_ = ReadString(config, "Particle");
    return true;
}

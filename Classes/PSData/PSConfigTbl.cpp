#include "PSData/PSConfigTbl.h"

#include "base/Log.h"

#include <string_view>
#include <utility>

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
        Fault(source() + ": the top level is not an array with an element, no paths read");
        return true;
    }
    static const std::string kPlace = "the first element";
    const Row config(root[0], kPlace);
    if (!root[0].IsObject()) {
        Fault(source() + ": the first element is not an object, no paths read");
        return true;
    }
    const std::pair<const char*, std::string*> paths[] = {
        {"Ani", &ani_file_},         {"StaticRole", &role_file_},
        {"StaticItem", &item_file_}, {"StaticMonster", &monster_file_},
        {"StaticUI", &ui_file_},     {"Particle", &particle_file_},
    };
    for (const auto& [key, path] : paths) {
        *path = ReadString(config, key);
        if (!path->empty()) {
            continue;
        }
        // A path left out is named here; its table then reads no file. The core configuration cannot go
        // on without the tables of the screens and the play (the particle table only adds effects).
        if (core() && std::string_view(key) != "Particle") {
            Fault(source() + ": \"" + key + "\" names no table file");
            return true;
        }
        Require(config, key);
    }
    return true;
}

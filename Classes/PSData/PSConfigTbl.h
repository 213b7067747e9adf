// PSConfigTbl: "data/config.json", which names the file of every other table.
// Uses: PStaticData.
#pragma once

#include "PSData/PStaticData.h"

#include "base/Singleton.h"

#include <string>

class PSConfigTbl : public PStaticData {
public:
    static PSConfigTbl* SharedConfigTbl();

    // Takes the six paths from the first object of the root array; further elements are ignored.
    bool Load(const std::string& path);

    const std::string& ani_file() const { return ani_file_; }
    const std::string& role_file() const { return role_file_; }
    const std::string& item_file() const { return item_file_; }
    const std::string& monster_file() const { return monster_file_; }
    const std::string& ui_file() const { return ui_file_; }
    const std::string& particle_file() const { return particle_file_; }

private:
    friend class engine::Singleton<PSConfigTbl>;
    PSConfigTbl() = default;

    std::string ani_file_;
    std::string role_file_;
    std::string item_file_;
    std::string monster_file_;
    std::string ui_file_;
    std::string particle_file_;
};

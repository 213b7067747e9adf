// PSStaticMonsterTbl: the monster table, ailment row id (EGameMonsterType + 1) -> StaticMonster.
// Uses: PStaticData, StaticMonster.
#pragma once

#include "PSData/PStaticData.h"
#include "PSData/StaticMonster.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <map>
#include <string>

class PSStaticMonsterTbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<StaticMonster>>;

    static PSStaticMonsterTbl* SharedStaticMonsterTbl();

    // Adds the file's rows; a row whose id is already present takes the old row's place.
    bool Load(const std::string& path);
    StaticMonster* static_monster(int class_id) const;
    const Rows& static_monsters() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSStaticMonsterTbl>;
    PSStaticMonsterTbl() = default;

    Rows rows_;
};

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

    // Most hits a table may ask for to cure one ailment (the game's own ask for 1 to 3).
    static constexpr int kMaxHits = 100;
    // Highest ActionProcessID (how the ailment appears).
    static constexpr int kMaxActionProcess = 2;

    // Adds the file's rows; a row whose id is already present takes the old row's place. A row whose id,
    // process, hit count or linked ailment is out of range, or whose parameters are not finite numbers, is
    // named in one line and left out.
    bool Load(const std::string& path);
    StaticMonster* static_monster(int class_id) const;
    const Rows& static_monsters() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSStaticMonsterTbl>;
    PSStaticMonsterTbl() = default;
    // The checks of one row's numbers (PStaticData::CheckRange).
    bool Playable(const Row& json, const StaticMonster& row);

    Rows rows_;
};

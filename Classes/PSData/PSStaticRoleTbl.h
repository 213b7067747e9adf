// PSStaticRoleTbl: the role table, patient row id (EGameRoleType + 1) -> StaticRole.
// Uses: PStaticData, StaticRole, PSStaticItemTbl and PSStaticMonsterTbl (the checks), PSCoreFiles.
#pragma once

#include "PSData/PStaticData.h"
#include "PSData/StaticRole.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <map>
#include <string>

class PSStaticRoleTbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<StaticRole>>;

    static PSStaticRoleTbl* SharedStaticRoleTbl();

    // Adds the file's rows; a row whose id is already present takes the old row's place. The tool and
    // ailment tables come first (one not loaded checks nothing): a patient whose id is out of range, or one
    // of whose pages lists no tool, a tool the tool table does not have or one treating an ailment the
    // ailment table does not have, is named in one line and not offered. A core table with rows but no
    // patient to offer is refused.
    bool Load(const std::string& path);
    StaticRole* static_role(int id) const;
    const Rows& static_roles() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSStaticRoleTbl>;
    PSStaticRoleTbl() = default;
    // The checks of one row (PStaticData::CheckRange), against the tool and ailment tables.
    bool Playable(const Row& json, const StaticRole& row);

    Rows rows_;
};

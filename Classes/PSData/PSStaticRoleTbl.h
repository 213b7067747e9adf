// PSStaticRoleTbl: the role table, patient row id (EGameRoleType + 1) -> StaticRole.
// Uses: PStaticData, StaticRole.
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

    // Adds the file's rows; a row whose id is already present takes the old row's place.
    bool Load(const std::string& path);
    StaticRole* static_role(int id) const;
    const Rows& static_roles() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSStaticRoleTbl>;
    PSStaticRoleTbl() = default;

    Rows rows_;
};

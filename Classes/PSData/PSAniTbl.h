// PSAniTbl: the animation table, animation id -> PSAni.
// Uses: PStaticData, PSAni.
#pragma once

#include "PSData/PSAni.h"
#include "PSData/PStaticData.h"

#include "base/RefPtr.h"

#include <map>
#include <string>

class PSAniTbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<PSAni>>;

    static PSAniTbl* SharedAniTbl();

    // Adds the file's rows; a row whose id is already present takes the old row's place.
    bool Load(const std::string& path);
    // The row, or null (its callers assert).
    PSAni* ani(int id) const;
    const Rows& anis() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    PSAniTbl() = default;

    Rows rows_;
};

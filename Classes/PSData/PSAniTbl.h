// PSAniTbl: the animation table, animation id -> PSAni.
// Uses: PStaticData, PSAni, engine/skeleton (SkeletonLibrary, for letting the files go).
#pragma once

#include "PSData/PSAni.h"
#include "PSData/PStaticData.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"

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
    // Lets the skeleton library forget the animation file of every row, in id order, so that its data
    // is released; a file several rows share goes once, and a file never added is no fault.
    void RemoveAllAniFiles() const;

private:
    friend class engine::Singleton<PSAniTbl>;
    PSAniTbl() = default;

    Rows rows_;
};

// PSStaticItemTbl: the item table, tool row id (EGameItemType + 1) -> StaticItem.
// Uses: PStaticData, StaticItem, engine/core (the stage's visible size).
#pragma once

#include "PSData/PStaticData.h"
#include "PSData/StaticItem.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "base/Size.h"

#include <map>
#include <string>

class PSStaticItemTbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<StaticItem>>;

    static PSStaticItemTbl* SharedStaticItemTbl();

    // Adds the file's rows; a row whose id is already present takes the old row's place. A move range
    // without a right or top edge is widened to the engine's visible size at the time of loading. A row
    // whose id, targets or sounds are out of range, or whose hit parameters are not finite numbers, is
    // named in one line and left out.
    bool Load(const std::string& path);
    StaticItem* static_item(int class_id) const;
    const Rows& static_items() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSStaticItemTbl>;
    PSStaticItemTbl() = default;
    void ReadRow(const Row& json, const engine::Size& visible_size);
    // The checks of one row's numbers (PStaticData::CheckRange).
    bool Playable(const Row& json, const StaticItem& row);

    Rows rows_;
};

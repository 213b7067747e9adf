// PSItemInfo: the runtime record of one tool, bound to its item table row.
// Uses: PSStaticItemTbl.
#pragma once

#include "PSData/StaticItem.h"

#include "base/Ref.h"

class PSItemInfo : public engine::Ref {
public:
    // A record bound to item row `id` (null when the table has no such row); autoreleased.
    static PSItemInfo* Create(int id);
    bool Init(int id);

    StaticItem* static_item() const { return static_item_; }

private:
    PSItemInfo() = default;

    // Not owned: the table keeps its rows for the whole run.
    StaticItem* static_item_ = nullptr;
};

// PSStaticItemTbl: the item table, tool row id (EGameItemType + 1) -> StaticItem.
// Uses: PStaticData, StaticItem.
#pragma once

#include "PSData/PStaticData.h"
#include "PSData/StaticItem.h"

#include "base/RefPtr.h"
#include "base/Size.h"

#include <map>
#include <string>

class PSStaticItemTbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<StaticItem>>;

    static PSStaticItemTbl* SharedStaticItemTbl();

    // The visible screen size against which a move range without a right or top edge is widened. The
    // start-up code sets it from the GL view's visible size before the table loads; until then it is the
    // design size.
    void set_visible_size(const engine::Size& size) { visible_size_ = size; }
    const engine::Size& visible_size() const { return visible_size_; }

    // Adds the file's rows; a row whose id is already present takes the old row's place.
    bool Load(const std::string& path);
    StaticItem* static_item(int class_id) const;
    const Rows& static_items() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    PSStaticItemTbl() = default;
    void ReadRow(const Row& json);

    Rows rows_;
    engine::Size visible_size_{640.0f, 1066.0f};
};

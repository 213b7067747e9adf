// PSStaticUITbl: the UI table, layout id -> the row naming that layout's file.
// Uses: PStaticData, StaticUI.
#pragma once

#include "PSData/PStaticData.h"
#include "PSData/StaticUI.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <map>
#include <string>

class PSStaticUITbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<StaticUI>>;

    static PSStaticUITbl* SharedStaticUITbl();

    // Adds the file's rows; a row whose id is already present takes the old row's place.
    bool Load(const std::string& path);
    // The row of a layout id (an ELayoutId value), or null.
    StaticUI* static_ui(int layout_id) const;
    const Rows& static_ui_tbl() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSStaticUITbl>;
    PSStaticUITbl() = default;

    Rows rows_;
};

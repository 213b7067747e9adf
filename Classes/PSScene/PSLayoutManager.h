// PSLayoutManager: the registry of layouts by id. A layout is created the first time its id is needed
// and kept until teardown, so a screen's logic keeps its state between visits.
// Uses: PSLayout, PSStaticUITbl (layout files).
#pragma once

#include "PSScene/PSLayoutIds.h"

#include "base/Singleton.h"

#include <map>
#include <string>

class PSLayout;
class PSLayoutLogic;

class PSLayoutManager {
public:
    static PSLayoutManager* SharedLayoutManager();

    // The registered layout, created (and kept) if there is none.
    PSLayout* AddLayout(ELayoutId id);
    PSLayout* GetLayout(ELayoutId id) const;
    // The logic of the registered layout, or null when the id has none.
    PSLayoutLogic* GetLogic(ELayoutId id) const;
    // The same as its screen's class, or null when the layout's logic is of another class.
    template <class Logic>
    Logic* GetLogicOf(ELayoutId id) const {
        return dynamic_cast<Logic*>(GetLogic(id));
    }
    void RemoveLayout(ELayoutId id);
    bool ExsitLayout(ELayoutId id) const;
    void Clear();
    // The layout file the UI table names for the id; "" (asserted) without a row.
    std::string GetLayerFilePath(ELayoutId id) const;

private:
    friend class engine::Singleton<PSLayoutManager>;
    PSLayoutManager() = default;
    ~PSLayoutManager();

    std::map<ELayoutId, PSLayout*> layouts_;
};

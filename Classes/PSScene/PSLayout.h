// PSLayout: one screen or overlay: the UI tree loaded from the layout file the UI table names for its
// id, the logic object of its id, and its z-order in the game layer.
// Uses: PSLayoutManager (file path), PSLayoutLogicFactory, engine/ui (LayoutFileReader, Panel).
#pragma once

#include "PSScene/PSLayoutIds.h"

#include "base/Ref.h"

namespace engine {
class Panel;
}

class PSLayoutLogic;

class PSLayout : public engine::Ref {
public:
    // A new layout outside the registry, initialised; autoreleased.
    static PSLayout* Create(ELayoutId id);
    ~PSLayout() override;

    // Loads the UI tree, creates the logic and runs its InitUI. A file that cannot be read, or has no
    // panel at its root, leaves an empty panel as the root, so that the logic still has a tree to run.
    bool Init(ELayoutId id);

    ELayoutId layout_id() const { return layout_id_; }
    int zorder() const { return zorder_; }
    engine::Panel* ui() const { return ui_; }
    PSLayoutLogic* logic() const { return logic_; }

private:
    ELayoutId layout_id_ = kLayoutNone;
    engine::Panel* ui_ = nullptr;
    PSLayoutLogic* logic_ = nullptr;
    int zorder_ = 0;
};

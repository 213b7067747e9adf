// PSLayout: one screen or overlay: the UI tree loaded from the layout file it is given (the registry
// passes the one the UI table names for its id), the logic object of its id, and its z-order in the game
// layer.
// Uses: PSLayoutLogicFactory, engine/ui (LayoutFileReader, Panel).
#pragma once

#include "PSScene/PSLayoutIds.h"

#include "base/Ref.h"

#include <string>

namespace engine {
class Panel;
}

class PSLayoutLogic;

class PSLayout : public engine::Ref {
public:
    // A new layout outside the registry, initialised from `file`; autoreleased.
    static PSLayout* Create(ELayoutId id, const std::string& file);
    ~PSLayout() override;

    // Loads the UI tree from `file`, creates the logic and runs its InitUI. A file that cannot be read
    // (or none, ""), or one without a panel at its root, leaves an empty panel as the root, so that the
    // logic still has a tree to run.
    bool Init(ELayoutId id, const std::string& file);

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

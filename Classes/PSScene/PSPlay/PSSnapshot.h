// PSSnapshot: the logic of the photo overlay (layout 9). The back key closes the overlay while it shows.
// Its overlay is not wired yet, so it never shows and there is nothing to close.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSSnapshot : public PSLayoutLogic {
public:
    explicit PSSnapshot(ELayoutId id);

    // True while the photo overlay is shown.
    virtual bool IsShowSnapShot() const;
    // Hides the overlay with its animation.
    virtual void HideSnapshotWithAction();
    // A shown overlay takes the back key and hides.
    bool HandleBackKey() override;
};

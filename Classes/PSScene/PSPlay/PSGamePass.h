// PSGamePass: the logic of the level-complete overlay (layout 10). The back key is ignored while the
// overlay is up.
// (Interface fixed for the game menu; the overlay is being built.)
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSGamePass : public PSLayoutLogic {
public:
    explicit PSGamePass(ELayoutId id);

    // Shows the overlay: the card pops in, then the replay and photograph buttons.
    void EnterGamePass();

    // True while the level-complete overlay is shown.
    virtual bool IsOnGamePass() const { return is_on_game_pass_; }
    // While the overlay is up it takes the back key and does nothing with it.
    bool HandleBackKey() override { return IsOnGamePass(); }

protected:
    bool is_on_game_pass_ = false;
};

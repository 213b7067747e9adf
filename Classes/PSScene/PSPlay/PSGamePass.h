// PSGamePass: the logic of the level-complete overlay (layout 10). The back key is ignored while the
// overlay is up.
// Its overlay is not wired yet, so it is never up.
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSGamePass : public PSLayoutLogic {
public:
    explicit PSGamePass(ELayoutId id);

    // True while the level-complete overlay is shown.
    virtual bool IsOnGamePass() const { return is_on_game_pass_; }
    // While the overlay is up it takes the back key and does nothing with it.
    bool HandleBackKey() override { return IsOnGamePass(); }

protected:
    bool is_on_game_pass_ = false;
};

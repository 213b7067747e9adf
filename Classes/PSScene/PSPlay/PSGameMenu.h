// PSGameMenu: the logic of the game menu (layout 7): the tools in their trays, the lamp, the arrows and
// the drawing tools. So far it binds the 17 tool widgets to their pictures and rows, re-arms their
// targets at every entry, lets the patient's eyes follow a finger moved on "Panel_touch" and answers the
// ailments' calls (the current tool, targets dropped when an ailment is cured and re-armed when one appears);
// the panels' touch routing and the machines' callbacks are not wired yet. Uses: PSLayoutLogic,
// GameItemWidget, engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSPlay/GameItemWidget.h"

#include "base/RefPtr.h"

#include <array>

namespace engine {
class TouchListener;
}

class PSGameMenu : public PSLayoutLogic {
public:
    // The tools whose targets follow the ailments as they appear and are cured (the endoscopes do not).
    static constexpr int kTrackedToolCount = 15;

    explicit PSGameMenu(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    void RefreshData() override;
    float ActionInReturnDuration() override { return 0.0f; }
    float ActionOutReturnDuration() override { return 0.0f; }

    GameItemWidget* current_item() const { return current_item_; }
    void set_current_item(GameItemWidget* item) { current_item_ = item; }
    // Null, after the assertion, for a type outside 0 to 16.
    GameItemWidget* item(EGameItemType type);
    void ResetItemTrigger(EGameMonsterType type);
    void RemoveItemTrigger(EGameMonsterType type);

private:
    // The patient looks along a finger moved at least 20 points on the touch panel, and ahead again when
    // it is lifted. One listener serves every visit: it is added again only once the panel has lost it.
    void FollowFingerWithEyes();

    std::array<GameItemWidget, kGameItemTypeCount> items_;
    engine::Panel* touch_panel_ = nullptr;
    engine::RefPtr<engine::TouchListener> eye_listener_;
    GameItemWidget* current_item_ = nullptr;
};

// PSGamePass: the logic of the level-complete overlay (layout 10). A card with a title and words pops
// up over the game, a shadow of rays turns slowly behind it, and after 0.3 s the replay and photograph
// buttons come in. A button squashes, the card disappears, the overlay hides, and 0.1 s later the game
// flow machine gets the replay event or goes to the drawing menu. The back key is ignored while the
// overlay is up.
// Uses: PSLayoutLogic (node effects, delayed calls), FitResolution, PSRuntimeInfo (the game flow
// machine), PSSoundManage, PSDataLevel (advertisements), PSTrace, engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"

#include "ui/Widget.h"

#include <functional>

namespace engine {
class Button;
class ImageWidget;
} // namespace engine

class PSGamePass : public PSLayoutLogic {
public:
    // Seconds from EnterGamePass to the buttons, and from the card's disappearance to the action.
    static constexpr float kButtonsDelay = 0.3f;
    static constexpr float kActionDelay = 0.1f;
    // The card's and the shadow's offsets from the centre: native layout, and room for an advertisement.
    static constexpr float kCardNativeY = 20.0f;
    static constexpr float kShadowNativeY = 40.0f;
    static constexpr float kCardAdY = 250.0f;
    static constexpr float kShadowAdY = 270.0f;
    // Seconds of one turn of the shadow.
    static constexpr float kShadowTurn = 4.0f;

    explicit PSGamePass(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    // Hidden, not showing, and the banner away.
    void RefreshData() override;

    // Shows the overlay: the card pops in, then the replay and photograph buttons.
    void EnterGamePass();
    // The card disappears; then the overlay hides and `done` runs 0.1 s later.
    void ExitGamePass(bool hide_native_ad, std::function<void()> done);

    // True while the level-complete overlay is shown.
    virtual bool IsOnGamePass() const { return is_on_game_pass_; }
    // While the overlay is up it takes the back key and does nothing with it.
    bool HandleBackKey() override { return IsOnGamePass(); }

    void RefreshLayoutForNative();
    void RefreshLayoutForAd();
    void HandleNativeAd();
    bool is_ad_layout() const { return is_ad_layout_; }

    void ShowGamePass();
    void HideGamePass();
    void ShowImgBg();
    void HideImgBg();
    void ShowTitleImg();
    void HideTitleImg();
    void ShowTitleWords();
    void HideTitleWords();
    void ShowShadowBg();
    void HideShadowBg();
    void ShowResetBtn();
    void HideResetBtn();
    void ShowPhotographBtn();
    void HidePhotographBtn();

    void onReplayBtnTouchCallback(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onPhotographBtnTouchCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

protected:
    bool is_on_game_pass_ = false;

private:
    // The second half of EnterGamePass: the shadow and the buttons.
    void ShowButtons();
    // The button's click and squash, then the overlay goes and `action` follows.
    void Press(engine::Ref* sender, engine::Widget::TouchEventType type, const std::function<void()>& action);
    void PlaceCard(float card_y, float shadow_y);

    engine::Panel* root_ = nullptr;
    engine::ImageWidget* card_ = nullptr;
    engine::ImageWidget* title_ = nullptr;
    engine::ImageWidget* words_ = nullptr;
    engine::ImageWidget* shadow_ = nullptr;
    engine::Button* replay_button_ = nullptr;
    engine::Button* photograph_button_ = nullptr;
    bool is_ad_layout_ = false;
};

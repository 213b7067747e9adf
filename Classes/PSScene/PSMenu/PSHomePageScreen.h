// PSHomePageScreen: the logic of the home page (layout 2): the title picture with two skeletal
// animations, the start, share and rate buttons and the sound switch. The background music starts when
// the page is first built. Every button acts when a tap is released on it: it squashes, and at the end
// of the squash it clicks and does its work, so a second tap during the squash replaces the first.
// Uses: PSLayoutLogic (node effects, animations, particles), FitResolution, PSSoundManage,
// PSSceneManager, PSDataLevel (share, rating), engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"

#include "base/Vec2.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class ImageWidget;
} // namespace engine

class PSHomePageScreen : public PSLayoutLogic {
public:
    // Animation table rows: the glow on the start button and the bobbing title.
    static constexpr int kStartButtonAnimation = 1;
    static constexpr int kTitleAnimation = 2;
    // Where the title animation stands in the editor's 640 × 960 area, before fitting.
    static constexpr float kTitleX = 327.0f;
    static constexpr float kTitleY = 800.0f;
    // The particle type of the title sparkles.
    static constexpr int kSparkleParticle = 8;
    // Seconds between two sparkles of the chain.
    static constexpr float kSparkleInterval = 0.5f;

    explicit PSHomePageScreen(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    // The sound switch shows the current state on every visit.
    void RefreshData() override;
    void Open() override;
    void Close() override;
    void Dispose() override;

    using TouchEventType = engine::Widget::TouchEventType;
    void onShareBtnClick(engine::Ref* sender, TouchEventType type);
    void onMusicBtnClick(engine::Ref* sender, TouchEventType type);
    void onRateBtnClick(engine::Ref* sender, TouchEventType type);
    void onPlayBtnClick(engine::Ref* sender, TouchEventType type);

    // Four sparkles around the logo point, 0.5 s apart; each one stays.
    void LogoEffect(engine::Node* root);
    void LogoEffect2();
    void LogoEffect3();
    void LogoEffect4();

    engine::Skeleton* title_animation() const { return title_animation_; }
    engine::Skeleton* start_animation() const { return start_animation_; }

private:
    // Squashes the button that was tapped and runs `action` when the squash ends; only the end of a tap
    // on the button counts.
    void Press(engine::Ref* sender, TouchEventType type, const Callable& action);
    // Exactly one of the two music buttons is shown: the one for the current state.
    void ShowSoundState();
    void AddSparkle(engine::Node* parent, const engine::Vec2& offset);
    engine::Node* Root() const;

    engine::ImageWidget* background_ = nullptr;
    engine::Button* share_ = nullptr;
    engine::Button* music_on_ = nullptr;
    engine::Button* music_off_ = nullptr;
    engine::Button* rate_ = nullptr;
    engine::Button* start_ = nullptr;
    // Shown by nothing on this page: hidden at start-up, without a handler.
    engine::Button* parent_ = nullptr;
    engine::Skeleton* start_animation_ = nullptr;
    engine::Skeleton* title_animation_ = nullptr;
    // The centre of the sparkle chain.
    engine::Vec2 logo_point_;
};

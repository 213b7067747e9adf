// PSLogoScreen: the logic of the logo screen (layout 1), which has two jobs. On the first start it is
// the loading screen: one small loading step per frame (game tables and runtime lists, sprite sheets,
// the game's layouts created in advance), then the home page. Later it is the short waiting screen
// shown after a patient has been chosen, which calls its completion callback after fifteen steps
// 0.3 s apart. Both jobs share the step counter, and three dots follow it while they run.
// Uses: PSLayoutLogic (delayed calls), PSLoadingStep (the steps), FitResolution, PSUserInfo and
// PSRuntimeInfo, PSLayoutManager, PSSceneManager, PSDataLevel (advertisements), engine/ui, engine/scene
// (sheet and texture libraries).
#pragma once

#include "PSScene/PSLayoutLogic.h"

#include "base/Vec2.h"

#include <array>

namespace engine {
class ImageWidget;
}

class PSLogoScreen : public PSLayoutLogic {
public:
    // The last step that schedules another one: loading steps and waiting steps both go on while the
    // step just run was at most this.
    static constexpr int kLastChainedStep = 13;
    // Seconds from Open to the first loading step, from ShowNativeAdLoading to the first waiting step,
    // and between two waiting steps.
    static constexpr float kLoadingDelay = 0.5f;
    static constexpr float kWaitingDelay = 0.5f;
    static constexpr float kWaitingInterval = 0.3f;

    explicit PSLogoScreen(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    // Every entry starts with the screen hidden and the banner advertisement gone.
    void RefreshData() override;
    // Resets the step counter; on the first start has the sheets' pictures decoded ahead, shows the screen
    // and starts loading 0.5 s later.
    void Open() override;
    void Close() override;
    // Lets the screen's pictures go from the texture library.
    void Dispose() override;

    // One loading step; schedules the next one for the next frame while steps remain.
    void LoadGame();
    // Shows none, one, two or three dots for the step counter.
    void LoadingEffect();
    // Starts the waiting job; `callback` runs once it has finished.
    void ShowNativeAdLoading(const Callable& callback);
    // One waiting step; after the last one, the stored callback.
    void HandleNativeAdLoading();
    void ShowLoading();
    void HideLoading();

    int step() const { return step_; }
    const engine::Vec2& loading_position() const { return loading_position_; }

private:
    // The work of the step table's row for `step`; nothing outside the table.
    void RunLoadingStep(int step);
    // Once the tables name the layout files: the pictures of the layouts the steps create, and of the
    // home page, decoded off this thread for the frames that create them.
    void DecodeLayoutPicturesAhead();

    engine::Panel* root_ = nullptr;
    engine::ImageWidget* loading_ = nullptr;
    std::array<engine::ImageWidget*, 3> dots_{};
    int step_ = 0;
    // Where "Image_loading" stands after fitting; the waiting job puts it back there.
    engine::Vec2 loading_position_;
    Callable callback_;
};

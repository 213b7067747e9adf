// PSGameBackground: the logic of the game background (layout 5): the background picture, centred on the
// screen, and the banner at every entry.
// Uses: PSLayoutLogic, FitResolution, PSDataLevel, engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"

namespace engine {
class ImageWidget;
}

class PSGameBackground : public PSLayoutLogic {
public:
    explicit PSGameBackground(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    void RefreshData() override;
    float ActionInReturnDuration() override { return 0.0f; }
    float ActionOutReturnDuration() override { return 0.0f; }
    void Open() override {}
    void Close() override {}
    void Dispose() override {}

    engine::ImageWidget* bgImg() const { return bg_image_; }

private:
    engine::ImageWidget* bg_image_ = nullptr;
};

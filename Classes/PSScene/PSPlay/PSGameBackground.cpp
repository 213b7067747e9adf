/*
 * Centres the background picture on both axes when the layout is built and asks for the banner at
 * each data refresh; a missing picture or a null host skips that step.
 */
#include "PSScene/PSPlay/PSGameBackground.h"

#include "PSData/PSDataLevel.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSWidgetLookup.h"

#include "ui/ImageWidget.h"
#include "ui/Panel.h"

PSGameBackground::PSGameBackground(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSGameBackground::InitUI(engine::Panel* root) {
    bg_image_ = PSFindWidget<engine::ImageWidget>(root, "Image_bg");
    if (bg_image_) {
        FitResolution::SharedFitResolution()->FitNodeRelativeEditor(bg_image_, FitResolution::kFitCenter,
                                                                    FitResolution::kFitCenter);
    }
}

void PSGameBackground::RefreshData() {
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->showBannerAD();
    }
}

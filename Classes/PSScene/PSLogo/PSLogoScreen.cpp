#include "PSScene/PSLogo/PSLogoScreen.h"

#include "PSData/PSCoreFiles.h"
#include "PSData/PSDataLevel.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSLogo/PSLoadingStep.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"

#include "base/Log.h"
#include "render/TextureLibrary.h"
#include "scene/SheetLibrary.h"
#include "ui/ImageWidget.h"
#include "ui/LayoutFileReader.h"
#include "ui/Panel.h"

#include <cstddef>

namespace {

// The chain goes on while the step just run was at most the last chained one, so the call after it runs
// the table's last row and nothing is scheduled beyond it.
static_assert(kLoadingSteps.size() == static_cast<std::size_t>(PSLogoScreen::kLastChainedStep) + 2);

// The pictures of the logo layout, let go at teardown.
constexpr const char* kScreenTextures[] = {"logo.jpg", "loading/loading.png", "loading/dot.png",
                                           "loading/loading_view.png"};

} // namespace

PSLogoScreen::PSLogoScreen(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSLogoScreen::InitUI(engine::Panel* root) {
    root_ = root;
    auto* background = PSFindWidget<engine::ImageWidget>(root, "ImageView_bg");
    loading_ = PSFindWidget<engine::ImageWidget>(root, "Image_loading");
    // The words must be found even though only their dots are used, so that a broken file is reported.
    auto* words = PSFindWidget<engine::ImageWidget>(root, "Image_words");
    dots_ = {PSFindWidget<engine::ImageWidget>(words, "Image_dot1"),
             PSFindWidget<engine::ImageWidget>(words, "Image_dot2"),
             PSFindWidget<engine::ImageWidget>(words, "Image_dot3")};
    FitResolution* fit = FitResolution::SharedFitResolution();
    if (background) {
        fit->FitNodeRelativeEditor(background, FitResolution::kFitCenter, FitResolution::kFitCenter);
    }
    if (loading_) {
        fit->FitNodeRelativeEditor(loading_, FitResolution::kFitCenter, FitResolution::kFitCenter);
        loading_position_ = loading_->getPosition();
    }
}

void PSLogoScreen::RefreshData() {
    HideLoading();
    PSDataLevel::sharedInstance()->hideBannerAD();
}

void PSLogoScreen::Open() {
    step_ = 0;
    // After the first start the screen waits, hidden, for ShowNativeAdLoading.
    if (PSRuntimeInfo::SharedRuntimeInfo()->is_first_load()) {
        // The sheets' pictures are decoded off this thread while the screen waits and runs its steps (as
        // far ahead as the texture library's budget lets it), so that a sheet step only uploads them.
        for (const std::string& sheet : PSLoadingSheets()) {
            engine::SheetLibrary::getInstance()->decodeAhead(sheet);
        }
        ShowLoading();
        DelayTimeFunc(kLoadingDelay, this, AsMember(&PSLogoScreen::LoadGame));
    }
}

void PSLogoScreen::Close() {}

void PSLogoScreen::Dispose() {
    for (const char* texture : kScreenTextures) {
        engine::TextureLibrary::getInstance()->removeByKey(texture);
    }
}

void PSLogoScreen::LoadGame() {
    ShowLoading();
    LoadingEffect();
    const int performed = step_;
    RunLoadingStep(performed);
    ++step_;
    // Each step has a frame of its own, so the dots keep moving while the game loads; a refused core
    // file ends the run, and loading with it.
    if (performed <= kLastChainedStep && !PSCoreFiles::Refused()) {
        DelayTimeFunc(0.0f, this, AsMember(&PSLogoScreen::LoadGame));
    }
}

void PSLogoScreen::RunLoadingStep(int step) {
    if (step < 0 || step >= static_cast<int>(kLoadingSteps.size())) {
        return;
    }
    const PSLoadingStep& row = kLoadingSteps[static_cast<std::size_t>(step)];
    switch (row.work) {
    case kLoadingGameData:
        if (!PSUserInfo::SharedUserInfo()->Initialize() && !PSCoreFiles::Refused()) {
            ENGINE_LOG_ERROR("loading: the game tables could not be loaded; the game goes on without them");
        }
        DecodeLayoutPicturesAhead();
        break;
    case kLoadingSheets:
        for (const char* sheet : row.sheets) {
            // A sheet that cannot be read is logged by the library; loading goes on without its frames.
            if (sheet) {
                engine::SheetLibrary::getInstance()->addSheet(sheet);
            }
        }
        break;
    case kLoadingLayouts:
        for (ELayoutId id : row.layouts) {
            if (id != kLayoutNone) {
                PSLayoutManager::SharedLayoutManager()->AddLayout(id);
            }
        }
        break;
    case kLoadingHomePage:
        // From now on this screen only waits.
        PSSceneManager::SharedSceneManager()->GoToHomePageScreen();
        PSRuntimeInfo::SharedRuntimeInfo()->set_is_first_load(false);
        break;
    case kLoadingNothing:
        break;
    }
}

void PSLogoScreen::DecodeLayoutPicturesAhead() {
    PSLayoutManager* layouts = PSLayoutManager::SharedLayoutManager();
    engine::LayoutFileReader* reader = engine::LayoutFileReader::getInstance();
    for (const PSLoadingStep& row : kLoadingSteps) {
        for (ELayoutId id : row.layouts) {
            if (id != kLayoutNone) {
                reader->decodePicturesAhead(layouts->GetLayerFilePath(id));
            }
        }
    }
    // The home page follows the last step.
    reader->decodePicturesAhead(layouts->GetLayerFilePath(kLayoutHomePage));
}

void PSLogoScreen::LoadingEffect() {
    if (step_ < 0) {
        return;
    }
    const int shown = step_ % 4;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        if (dots_[i]) {
            dots_[i]->setVisible(i < shown);
        }
    }
}

void PSLogoScreen::ShowNativeAdLoading(const Callable& callback) {
    callback_ = callback;
    PSDataLevel* host = PSDataLevel::sharedInstance();
    host->hideBannerAD();
    host->HideNativeAd();
    if (loading_) {
        loading_->setPosition(loading_position_);
    }
    DelayTimeFunc(kWaitingDelay, this, AsMember(&PSLogoScreen::HandleNativeAdLoading));
}

void PSLogoScreen::HandleNativeAdLoading() {
    ShowLoading();
    LoadingEffect();
    const int performed = step_++;
    if (performed <= kLastChainedStep) {
        DelayTimeFunc(kWaitingInterval, this, AsMember(&PSLogoScreen::HandleNativeAdLoading));
        return;
    }
    PSDataLevel::sharedInstance()->HideNativeAd();
    // An empty callback has nothing to open: the waiting screen then stays, and the fault is logged.
    if (ENGINE_ASSERT(callback_, "the waiting screen finished without a callback to run")) {
        // A copy: the callback may start another waiting job, which replaces the stored one.
        const Callable callback = callback_;
        callback();
    }
}

void PSLogoScreen::ShowLoading() {
    if (root_) {
        root_->setVisible(true);
    }
}

void PSLogoScreen::HideLoading() {
    if (root_) {
        root_->setVisible(false);
    }
}

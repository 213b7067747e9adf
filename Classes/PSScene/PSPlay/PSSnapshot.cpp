#include "PSScene/PSPlay/PSSnapshot.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSSoundManage.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayout.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSWidgetLookup.h"
#include "PSTrace.h"

#include "actions/Call.h"
#include "actions/Eased.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/PictureSaver.h"
#include "core/Stage.h"
#include "scene/RenderTexture.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

#include <filesystem>
#include <utility>

namespace {

// Seconds of each half of the camera flash, and of the shrink that closes the overlay.
constexpr float kFlashHalf = 0.1f;
constexpr float kHideSeconds = 0.5f;
constexpr float kHideScale = 0.2f;

engine::Panel* LayoutRoot(ELayoutId id) {
    PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id);
    return layout ? layout->ui() : nullptr;
}

engine::TimedAction* Shrink() {
    return engine::Eased::create(engine::Curve::BackIn, engine::ScaleTo::create(kHideSeconds, kHideScale));
}

void SetVisible(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

PSSnapshot::PSSnapshot(ELayoutId id)
    : PSLayoutLogic(id)
    , saver_(std::make_unique<engine::PictureSaver>()) {}

PSSnapshot::~PSSnapshot() {
    // The saver finishes the pictures being written before it goes.
    saver_.reset();
    if (photo_) {
        photo_->removeFromParent(true);
    }
}

void PSSnapshot::InitUI(engine::Panel* root) {
    const engine::Size design = engine::Stage::getInstance()->getDesignSize();
    scale_x_ = design.width / kEditorWidth;
    scale_y_ = design.height / kEditorHeight;
    // 1. Hidden until the camera is pressed.
    root_ = root;
    SetVisible(root_, false);
    // 2. The widgets; the frame stretches with the design area.
    frame_ = PSFindWidget<engine::ImageWidget>(root, "Image_bg");
    photo_panel_ = PSFindWidget<engine::Panel>(root, "Panel_photo");
    close_button_ = PSFindWidget<engine::Button>(photo_panel_, "Button_close");
    email_button_ = PSFindWidget<engine::Button>(photo_panel_, "Button_email");
    save_button_ = PSFindWidget<engine::Button>(photo_panel_, "Button_photo");
    draw_panel_ = PSFindWidget<engine::Panel>(photo_panel_, "Panel_draw");
    ScaleFrame();
    // 3. The picture area stretches the same way, so that it stays on the frame's window.
    if (draw_panel_) {
        const engine::Size size = draw_panel_->getContentSize();
        draw_panel_->setContentSize({size.width * scale_x_, size.height * scale_y_});
        draw_panel_->setPosition(draw_panel_->getPositionX() * scale_x_,
                                 draw_panel_->getPositionY() * scale_y_);
    }
    // 4. The close button on the frame's upper right corner.
    if (close_button_ && frame_) {
        const engine::Size frame = frame_->getContentSize();
        const engine::Vec2 anchor = frame_->getAnchorPoint();
        const engine::Size close = close_button_->getContentSize();
        close_button_->setPosition(frame.width * scale_x_ * anchor.x - close.width,
                                   frame.height * scale_y_ * anchor.y - 0.2f * close.height);
    }
    // 5. The save and e-mail buttons keep their places on the stretched frame.
    for (engine::Button* button : {email_button_, save_button_}) {
        if (button) {
            button->setPosition(button->getPositionX() * scale_x_, button->getPositionY() * scale_y_);
        }
    }
    // 6. Both centred on the design area.
    FitResolution* fit = FitResolution::SharedFitResolution();
    for (engine::Node* node :
         {static_cast<engine::Node*>(frame_), static_cast<engine::Node*>(photo_panel_)}) {
        if (node) {
            fit->FitNodeRelativeEditor(node, FitResolution::kFitCenter, FitResolution::kFitCenter);
        }
    }
    // 7. The buttons.
    const auto attach = [this](engine::Button* button,
                               void (PSSnapshot::*handler)(engine::Ref*, engine::Widget::TouchEventType)) {
        if (button) {
            button->addTouchEventListener(
                [this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) {
                    (this->*handler)(sender, type);
                });
        }
    };
    attach(close_button_, &PSSnapshot::onCloseBtnClick);
    attach(email_button_, &PSSnapshot::onEmailClick);
    attach(save_button_, &PSSnapshot::onPhotoBtnClick);
}

void PSSnapshot::ScaleFrame() {
    if (frame_) {
        frame_->setScale(scale_x_, scale_y_);
    }
}

void PSSnapshot::RefreshData() {
    HideSnapshot();
}

void PSSnapshot::HideSnapshot() {
    SetVisible(root_, false);
}

void PSSnapshot::ShowSnapshot() {
    if (root_) {
        root_->setVisible(true);
        root_->setOpacity(255);
    }
    SetVisible(frame_, true);
    SetVisible(photo_panel_, true);
    ScaleFrame();
    if (photo_panel_) {
        photo_panel_->setScale(1.0f);
    }
}

void PSSnapshot::ShowSnapshotWithAction() {
    // 1. and 2. The veil alone first.
    PSDataLevel::sharedInstance()->hideBannerAD();
    if (root_) {
        root_->setVisible(true);
        SetVisible(frame_, false);
        SetVisible(photo_panel_, false);
        // 3. The flash: the veil lights up from nothing and goes; then the framed picture.
        root_->stopAllActions();
        root_->setOpacity(0);
        root_->runAction(
            engine::Sequence::create({engine::FadeIn::create(kFlashHalf), engine::FadeOut::create(kFlashHalf),
                                      engine::Call::create([this] {
                                          ShowSnapshot();
                                          RefreshSnapshot();
                                      })}));
    }
    // 4. Meanwhile.
    PSDataLevel::sharedInstance()->ShowPopAD();
}

void PSSnapshot::RefreshSnapshot() {
    // 1. Nothing below the overlay takes touches while it shows.
    PSSceneManager::SharedSceneManager()->CloseTouchble();
    // 2. The watermark in the lower right corner of the window.
    const engine::Size window = engine::Stage::getInstance()->getDesignSize();
    const float w = window.width;
    const float h = window.height;
    engine::Sprite* watermark = engine::Sprite::create(kWatermark);
    if (watermark) {
        const engine::Size logo = watermark->getContentSize();
        watermark->setPosition(w - logo.width / 2, logo.height / 2);
    } else {
        ENGINE_LOG_ERROR("%s: the watermark cannot be loaded; the picture goes without it", kWatermark);
    }
    // 3. One capture texture for the whole run.
    if (!capture_) {
        capture_ = engine::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
        if (!capture_) {
            ENGINE_LOG_ERROR("snapshot: no render texture of %d x %d; no picture is taken",
                             static_cast<int>(w), static_cast<int>(h));
        }
    }
    // 4. The background, the tongue with the patient, the drawing, the watermark; no tools, no menus.
    if (capture_) {
        capture_->setPosition(w / 2, h / 2);
        capture_->beginWithClear(0, 0, 0, 1);
        for (ELayoutId id : {kLayoutGameBackground, kLayoutGameContent}) {
            if (engine::Panel* ui = LayoutRoot(id)) {
                capture_->renderNode(ui);
            }
        }
        if (engine::Panel* menu = LayoutRoot(kLayoutGameMenu)) {
            if (engine::Widget* drawing = PSFindWidget<engine::Widget>(menu, kDrawingPanel)) {
                capture_->renderNode(drawing);
            }
        }
        if (watermark) {
            capture_->renderNode(watermark);
        }
        capture_->end();
    }
    // 5. The picture in the frame's window.
    if (photo_) {
        photo_->removeFromParent(true);
        photo_ = nullptr;
    }
    if (capture_ && draw_panel_) {
        photo_ = engine::Sprite::createWithTexture(capture_->getTexture());
    }
    if (photo_) {
        photo_->setAnchorPoint({0, 0});
        photo_->setPosition(0, 0);
        photo_->setFlippedY(true);
        const engine::Size area = draw_panel_->getContentSize();
        photo_->setScale(area.width / w, area.height / h);
        draw_panel_->addChild(photo_, 1);
    }
    // 6. A new picture, not saved yet.
    saved_path_.clear();
    email_requested_ = false;
    picture_saved_ = false;
    picture_writing_ = false;
    picture_written_ = false;
    success_pending_ = false;
}

bool PSSnapshot::IsShowSnapShot() const {
    return root_ && root_->isVisible();
}

void PSSnapshot::HideSnapshotWithAction() {
    // The e-mail waits for the save, which waits for this picture.
    if (email_requested_) {
        return;
    }
    if (frame_) {
        frame_->stopAllActions();
        frame_->runAction(engine::Sequence::create(
            {Shrink(), engine::Call::create([this] { HideSnapshotWithActionComplete(); })}));
    } else {
        HideSnapshotWithActionComplete();
    }
    if (photo_panel_) {
        photo_panel_->stopAllActions();
        photo_panel_->runAction(Shrink());
    }
    if (root_) {
        root_->setEnabled(false);
    }
}

void PSSnapshot::HideSnapshotWithActionComplete() {
    PSSceneManager::SharedSceneManager()->OpenTouchble();
    if (root_) {
        root_->setEnabled(true);
        root_->setVisible(false);
    }
}

bool PSSnapshot::HandleBackKey() {
    if (!IsShowSnapShot()) {
        return false;
    }
    HideSnapshotWithAction();
    return true;
}

bool PSSnapshot::saveCapturePicture() {
    // 1. This picture went to the host already: only a waiting e-mail may follow (one waits for the write
    // under way).
    if (!saved_path_.empty()) {
        if (picture_writing_) {
            return true;
        }
        if (!picture_written_) {
            TellPlayer(kNotSavedMessage);
            DropEmailRequest("this picture could not be saved");
        } else if (picture_saved_ && email_requested_) {
            SendRequestedEmail();
        }
        return picture_written_;
    }
    // 2. A path from the host, and the picture written there on the saver's thread.
    saved_path_ = PSDataLevel::sharedInstance()->getCaptureImgPath();
    if (saved_path_.empty()) {
        DropEmailRequest("the host gave no path for the picture");
        return false;
    }
    engine::Bitmap* image = capture_ ? capture_->newImage(true) : nullptr;
    if (!image) {
        DropEmailRequest("no picture was taken");
        return false;
    }
    picture_writing_ = true;
    const std::string path = saved_path_;
    saver_->save(
        image, engine::RenderTexture::savePath(path),
        [this, path](bool written, const std::string& failure) { PictureWritten(path, written, failure); });
    return true;
}

void PSSnapshot::WaitForPictureWrites() {
    saver_->waitUntilWritten();
}

void PSSnapshot::PictureWritten(const std::string& path, bool written, const std::string& failure) {
    // A newer picture taken meanwhile has a path of its own, and its own write.
    const bool current = path == saved_path_;
    if (current) {
        picture_writing_ = false;
        picture_written_ = written;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!written) {
        // Told once a folder (until a picture is written there again); the player sees it every time.
        if (failed_folders_.insert(folder).second) {
            ENGINE_LOG_ERROR("snapshot: the picture cannot be saved to \"%s\": %s", path.c_str(),
                             failure.c_str());
        }
        if (current) {
            success_pending_ = false;
            TellPlayer(kNotSavedMessage);
            DropEmailRequest("the picture could not be saved");
        }
        return;
    }
    failed_folders_.erase(folder);
    if (current && std::exchange(success_pending_, false)) {
        TellPlayer(kSavedMessage);
    }
    // 3. The album told a second later; the hand-over remembers its own picture.
    DelayTimeFunc(kFlushDelay, engine::Call::create([this, path] {
                      if (path == saved_path_) {
                          FlushCapturePicture();
                      } else {
                          PSTrace::Photo(path);
                          PSDataLevel::sharedInstance()->FlushCapturePicture(path.c_str());
                      }
                  }));
}

void PSSnapshot::FlushCapturePicture() {
    if (saved_path_.empty()) {
        return;
    }
    PSTrace::Photo(saved_path_);
    PSDataLevel::sharedInstance()->FlushCapturePicture(saved_path_.c_str());
    picture_saved_ = true;
    if (email_requested_) {
        SendRequestedEmail();
    }
}

void PSSnapshot::CapturePictureComplete() {
    if (picture_saved_ && email_requested_) {
        SendRequestedEmail();
    }
}

void PSSnapshot::shareToEmailCallback(const char* path) {
    PSDataLevel::sharedInstance()->shareToEmail(path);
}

void PSSnapshot::SendRequestedEmail() {
    shareToEmailCallback(saved_path_.c_str());
    email_requested_ = false;
}

void PSSnapshot::DropEmailRequest(const char* why) {
    if (!email_requested_) {
        return;
    }
    email_requested_ = false;
    ENGINE_LOG_WARN("snapshot: the e-mail request is dropped: %s", why);
}

void PSSnapshot::onCloseBtnClick(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    HideSnapshotWithAction();
}

void PSSnapshot::onPhotoBtnClick(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED || !PSDataLevel::sharedInstance()->checkCanSaveImg()) {
        return;
    }
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    // Success is told only of a picture that was written: at once when it was, else when its write ends.
    if (!saveCapturePicture()) {
        return;
    }
    if (picture_written_) {
        TellPlayer(kSavedMessage);
    } else {
        success_pending_ = true;
    }
}

void PSSnapshot::TellPlayer(const char* text) {
    auto* box = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSMessageBoxScreen>(kLayoutMessageBox);
    if (ENGINE_ASSERT(box, "the message box is not registered")) {
        // The box gives the touches back as it goes, but the overlay is still up.
        box->ShowMsgWithOk(
            text, [](engine::NamedEvent*) { PSSceneManager::SharedSceneManager()->CloseTouchble(); });
    }
}

void PSSnapshot::onEmailClick(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED || !PSDataLevel::sharedInstance()->checkCanSaveImg() ||
        email_requested_) {
        return;
    }
    email_requested_ = true;
    PSSoundManage::sharedInstance()->playSound(kSoundButton, false, false);
    saveCapturePicture();
}

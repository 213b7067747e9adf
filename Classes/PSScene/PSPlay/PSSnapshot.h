// PSSnapshot: the logic of the photo overlay (layout 9). The camera flashes, a picture of the treated
// tongue (the game background, the game content and the game menu's drawing panel with the drawing
// board, never the tools or menus) with the watermark in its lower right corner is drawn into a render
// texture of the window's size, and shown in a frame with close, save and e-mail buttons. Saving asks
// the host for a path and writes the picture there on the picture saver's thread (the frames go on
// meanwhile); once it is written, the success message shows (for the save button) and a second later the
// host's album has it; e-mail saves first when needed and then hands the saved file to the host's e-mail. The
// overlay cannot be closed while an e-mail waits for its save; a request whose save cannot start is dropped
// (logged), so that it never keeps the overlay open. A picture that cannot be written is told to the player
// with a failure notice, and logged with its reason once per folder.
// Uses: PSLayoutLogic (delayed calls), PSLayoutManager
// (the layouts drawn), FitResolution, PSSceneManager (touch blocking), PSMessageBoxScreen, PSSoundManage,
// PSDataLevel (album, e-mail, advertisements), PSTrace, engine/core (PictureSaver), engine/scene
// (RenderTexture, Sprite), engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"

#include "base/RefPtr.h"
#include "ui/Widget.h"

#include <memory>
#include <set>
#include <string>

namespace engine {
class Button;
class PictureSaver;
class ImageWidget;
class RenderTexture;
class Sprite;
} // namespace engine

class PSSnapshot : public PSLayoutLogic {
public:
    // The editor area the layout file was made for.
    static constexpr float kEditorWidth = 640.0f;
    static constexpr float kEditorHeight = 960.0f;
    // The watermark drawn into every picture.
    static constexpr const char* kWatermark = "snapshot/logo.png";
    // The game menu's panel with the drawing board, found by name in the game menu's layout.
    static constexpr const char* kDrawingPanel = "Panel_draw_sth";
    // Seconds from writing the picture to handing it to the album.
    static constexpr float kFlushDelay = 1.0f;
    static constexpr const char* kSavedMessage = "Success! Your picture has been added to your photo album!";
    // Told instead when the picture could not be written.
    static constexpr const char* kNotSavedMessage = "Sorry! The picture could not be saved.";

    explicit PSSnapshot(ELayoutId id);
    ~PSSnapshot() override;

    void InitUI(engine::Panel* root) override;
    // Hidden at every entry.
    void RefreshData() override;

    // The flash, then the picture taken and shown (the menu frame's camera).
    void ShowSnapshotWithAction();
    // Shown at once, without a new picture.
    void ShowSnapshot();
    void HideSnapshot();
    // Takes the picture into the capture texture and shows it in the frame.
    void RefreshSnapshot();
    // True while the photo overlay is shown.
    virtual bool IsShowSnapShot() const;
    // Shrinks the overlay away; nothing while an e-mail waits for its save.
    virtual void HideSnapshotWithAction();
    void HideSnapshotWithActionComplete();
    // A shown overlay takes the back key and hides.
    bool HandleBackKey() override;

    // Starts writing the picture to the path the host gives (once per picture); once written, it is
    // flushed to the album a second later. True when the picture is being written or was written. A
    // pending e-mail of a picture already saved goes at once.
    bool saveCapturePicture();
    // Waits until the pictures being written are written or have failed; what follows a write runs at
    // the next tick.
    void WaitForPictureWrites();
    void FlushCapturePicture();
    void CapturePictureComplete();
    void shareToEmailCallback(const char* path);

    void onCloseBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onEmailClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onPhotoBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);

    const std::string& saved_path() const { return saved_path_; }
    bool email_requested() const { return email_requested_; }
    bool picture_saved() const { return picture_saved_; }
    engine::RenderTexture* capture() const { return capture_.get(); }
    engine::Sprite* photo() const { return photo_; }

private:
    // The frame at the scale that turns the editor area into the design area.
    void ScaleFrame();
    // The e-mail of the saved picture, and the request cleared.
    void SendRequestedEmail();
    // The request cannot be met for this picture: it goes, so that the overlay can be closed.
    void DropEmailRequest(const char* why);
    // The write of the picture at `path` is over; a failure is told to the player (for the current
    // picture) at every press and logged with its reason once per folder, until a picture is written
    // there again.
    void PictureWritten(const std::string& path, bool written, const std::string& failure);
    // The message box with `text` over the overlay, which keeps the game's touches closed.
    void TellPlayer(const char* text);

    engine::Panel* root_ = nullptr;
    engine::ImageWidget* frame_ = nullptr;
    engine::Panel* photo_panel_ = nullptr;
    engine::Button* close_button_ = nullptr;
    engine::Button* email_button_ = nullptr;
    engine::Button* save_button_ = nullptr;
    engine::Panel* draw_panel_ = nullptr;
    engine::RefPtr<engine::RenderTexture> capture_;
    engine::Sprite* photo_ = nullptr;
    std::string saved_path_;
    bool email_requested_ = false;
    bool picture_saved_ = false;
    // The current picture's file is being written / was written (its album hand-over may still wait).
    bool picture_writing_ = false;
    bool picture_written_ = false;
    // The save button waits for the write to tell of its success.
    bool success_pending_ = false;
    std::unique_ptr<engine::PictureSaver> saver_;
    // Folders whose last write failed and was logged.
    std::set<std::string> failed_folders_;
    float scale_x_ = 1.0f;
    float scale_y_ = 1.0f;
};

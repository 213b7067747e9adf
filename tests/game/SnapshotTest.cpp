// The photo overlay on its shipped layout over the game screen, with a test host: the camera flashes,
// then the framed picture shows and the game below takes no touches; save writes the picture where the
// host says, tells of success and hands the file to the album a second later, once per picture; e-mail
// saves when needed and mails the saved file right after the album has it; the close button and the
// back key do nothing while an e-mail waits for its save, and the overlay shrinks away otherwise. A
// request whose save cannot start is dropped with a log line, so the overlay can always be closed, and
// no success is told of a picture that was not written.
#include "OverlayFixture.h"

#include "support/LogCapture.h"

#include "core/Trace.h"
#include "scene/RenderTexture.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kClick = "sound/android/button.ogg";

std::string Joined(const testing_support::LogCapture& log) {
    std::string text;
    for (const std::string& line : log.lines()) {
        text += line + "\n";
    }
    return text;
}

class SnapshotTest : public OverlayFixture {
protected:
    engine::Widget* Widget(const char* name) const { return In(kLayoutSnapshot, name); }
    engine::Panel* Root() const { return RootOf(kLayoutSnapshot); }
    // The camera, then the flash.
    void TakePicture() {
        snapshot()->ShowSnapshotWithAction();
        advance(0.25f);
        ASSERT_TRUE(Widget("Image_bg")->isVisible());
    }
    // The tap, then what follows a picture's write, which the test waits for (the saver writes on a
    // thread of its own).
    void Press(const char* button) {
        Tap(Widget(button));
        step();
        Written();
    }
    void Written() {
        snapshot()->WaitForPictureWrites();
        step();
    }
    // The text of the message box.
    std::string BoxText() const {
        auto* text = Find<engine::TextWidget>(kLayoutMessageBox, "Label_text");
        return text ? text->getString() : std::string();
    }
    // Closes the success message with its OK button.
    void AnswerOk() {
        advance(0.55f);
        Tap(Find<engine::Widget>(kLayoutMessageBox, "Button_ok"));
        advance(0.55f);
    }
    bool Closes() {
        Press("Button_close");
        advance(0.6f);
        return !snapshot()->IsShowSnapShot();
    }
};

TEST_F(SnapshotTest, TheCameraFlashesThenShowsThePictureAndTheCloseButtonShrinksItAway) {
    host_calls.clear();
    snapshot()->ShowSnapshotWithAction();
    EXPECT_TRUE(Called("hideBannerAD"));
    EXPECT_TRUE(snapshot()->IsShowSnapShot());
    // The flash: the veil alone, lighting up and going.
    EXPECT_FALSE(Widget("Image_bg")->isVisible());
    EXPECT_FALSE(Widget("Panel_photo")->isVisible());
    step(6);
    EXPECT_GT(Root()->getOpacity(), 0);
    EXPECT_FALSE(Widget("Image_bg")->isVisible());
    EXPECT_TRUE(GameTouchable());
    advance(0.15f);
    EXPECT_EQ(Root()->getOpacity(), 255);
    EXPECT_TRUE(Widget("Image_bg")->isVisible());
    EXPECT_TRUE(Widget("Panel_photo")->isVisible());
    EXPECT_FALSE(GameTouchable());
    // The picture fills the frame's window: a window-sized capture scaled onto "Panel_draw".
    engine::Sprite* photo = snapshot()->photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getParent(), Widget("Panel_draw"));
    ASSERT_NE(snapshot()->capture(), nullptr);
    EXPECT_EQ(snapshot()->capture()->getPixelsWide(), 640);
    EXPECT_EQ(snapshot()->capture()->getPixelsHigh(), 1066);
    const engine::Size area = Widget("Panel_draw")->getContentSize();
    EXPECT_FLOAT_EQ(photo->getScaleX() * 640, area.width);
    EXPECT_FLOAT_EQ(photo->getScaleY() * 1066, area.height);
    // Stretched upright with the screen, the window keeps the screen's shape within a few percent.
    EXPECT_NEAR(photo->getScaleX() / photo->getScaleY(), 1.0f, 0.03f);
    EXPECT_TRUE(snapshot()->saved_path().empty());

    audio->clearCalls();
    Press("Button_close");
    EXPECT_EQ(SoundsOf(kClick), 1);
    EXPECT_FALSE(Root()->isEnabled());
    advance(0.3f);
    EXPECT_TRUE(snapshot()->IsShowSnapShot());
    EXPECT_LT(Widget("Image_bg")->getScaleX(), 1.0f);
    advance(0.3f);
    EXPECT_FALSE(snapshot()->IsShowSnapShot());
    EXPECT_TRUE(Root()->isEnabled());
    EXPECT_TRUE(GameTouchable());

    // A second picture replaces the first one in the frame, in the same capture texture.
    engine::RenderTexture* capture = snapshot()->capture();
    TakePicture();
    EXPECT_EQ(snapshot()->capture(), capture);
    EXPECT_EQ(Widget("Panel_draw")->getChildren().size(), 1u);
    EXPECT_FLOAT_EQ(Widget("Image_bg")->getScaleX(), 1.0f);
}

TEST_F(SnapshotTest, SaveWritesThePictureTellsOfSuccessAndHandsItToTheAlbumOnceASecondLater) {
    TakePicture();
    engine::Trace::setEnabled(true);
    testing::internal::CaptureStdout();
    Press("Button_photo");
    const std::string path = snapshot()->saved_path();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_TRUE(box()->IsShowMsg());
    EXPECT_TRUE(album.empty());
    advance(0.9f);
    EXPECT_TRUE(album.empty());
    advance(0.2f);
    const std::string trace = testing::internal::GetCapturedStdout();
    engine::Trace::setEnabled(false);
    EXPECT_EQ(album, std::vector<std::string>{path});
    EXPECT_NE(trace.find("photo " + path), std::string::npos) << trace;
    EXPECT_TRUE(snapshot()->picture_saved());
    // The box gives the game its touches back as it goes; the overlay takes them away again.
    AnswerOk();
    EXPECT_FALSE(box()->IsShowMsg());
    EXPECT_FALSE(GameTouchable());
    EXPECT_TRUE(snapshot()->IsShowSnapShot());

    // A second press on the same picture only tells of success again.
    Press("Button_photo");
    EXPECT_TRUE(box()->IsShowMsg());
    AnswerOk();
    advance(1.1f);
    EXPECT_EQ(pictures_given, 1);
    EXPECT_EQ(album.size(), 1u);
    EXPECT_TRUE(emails.empty());
    EXPECT_TRUE(Closes());
}

TEST_F(SnapshotTest, EmailSavesFirstAndMailsRightAfterTheAlbumWhileTheOverlayWaitsForIt) {
    TakePicture();
    audio->clearCalls();
    Press("Button_email");
    EXPECT_EQ(SoundsOf(kClick), 1);
    EXPECT_TRUE(snapshot()->email_requested());
    const std::string path = snapshot()->saved_path();
    ASSERT_FALSE(path.empty());
    // Waiting: a second request, the close button and the back key change nothing.
    Press("Button_email");
    EXPECT_EQ(pictures_given, 1);
    Press("Button_close");
    BackKey();
    advance(0.6f);
    EXPECT_TRUE(snapshot()->IsShowSnapShot());
    EXPECT_FLOAT_EQ(Widget("Image_bg")->getScaleX(), 1.0f);
    EXPECT_FALSE(box()->IsShowMsg());
    EXPECT_TRUE(emails.empty());
    EXPECT_TRUE(album.empty());
    advance(0.4f);
    EXPECT_EQ(album, std::vector<std::string>{path});
    EXPECT_EQ(emails, std::vector<std::string>{path});
    EXPECT_FALSE(snapshot()->email_requested());
    // Then the back key closes the overlay.
    BackKey();
    advance(0.6f);
    EXPECT_FALSE(snapshot()->IsShowSnapShot());
    EXPECT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame);
}

TEST_F(SnapshotTest, EmailAfterSaveGoesAtOnceWhenTheAlbumHasThePictureAndRightAfterItOtherwise) {
    struct Case {
        float wait_before_email;
        std::size_t emails_at_once;
    };
    for (const Case& c : {Case{1.2f, 1}, Case{0.3f, 0}}) {
        emails.clear();
        TakePicture();
        // Saved as the save button saves (its message box would cover the e-mail button for a while).
        ASSERT_TRUE(snapshot()->saveCapturePicture());
        Written();
        advance(c.wait_before_email);
        Press("Button_email");
        EXPECT_EQ(emails.size(), c.emails_at_once) << c.wait_before_email;
        advance(1.0f);
        EXPECT_EQ(emails, std::vector<std::string>{snapshot()->saved_path()}) << c.wait_before_email;
        EXPECT_EQ(album.back(), snapshot()->saved_path());
        EXPECT_TRUE(Closes());
    }
}

TEST_F(SnapshotTest, AnEmailWhoseSaveCannotStartIsDroppedWithALogLineAndTheOverlayStillCloses) {
    struct Case {
        const char* what;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"no path from the host", ""},
        {"a path that cannot be written", pictures.path() + "missing_folder/photo.png"},
    };
    for (const Case& c : cases) {
        capture_paths = {c.path};
        TakePicture();
        testing_support::LogCapture log;
        Press("Button_email");
        EXPECT_FALSE(snapshot()->email_requested()) << c.what;
        EXPECT_NE(Joined(log).find("e-mail request is dropped"), std::string::npos) << c.what << "\n"
                                                                                    << Joined(log);
        advance(1.1f);
        EXPECT_TRUE(album.empty()) << c.what;
        EXPECT_TRUE(emails.empty()) << c.what;
        // Neither the save button tells of a success that did not happen: a picture not written is
        // told as such.
        if (!c.path.empty()) {
            EXPECT_EQ(BoxText(), PSSnapshot::kNotSavedMessage) << c.what;
            AnswerOk();
            Press("Button_photo");
            EXPECT_EQ(BoxText(), PSSnapshot::kNotSavedMessage) << c.what;
            AnswerOk();
        }
        EXPECT_FALSE(box()->IsShowMsg()) << c.what;
        EXPECT_TRUE(Closes()) << c.what;
    }
    // With no path the next press asks the host again, and this time it gives one.
    capture_paths = {""};
    TakePicture();
    Press("Button_photo");
    EXPECT_FALSE(box()->IsShowMsg());
    Press("Button_photo");
    EXPECT_TRUE(box()->IsShowMsg());
    EXPECT_TRUE(std::filesystem::is_regular_file(snapshot()->saved_path()));
}

TEST_F(SnapshotTest, ThePictureIsWrittenInTheFormatItsNameSays) {
    struct Case {
        const char* name;
        std::string signature;
    };
    for (const Case& c : {Case{"photo.png", std::string("\x89PNG\r\n\x1a\n", 8)},
                          Case{"photo.jpg", std::string("\xFF\xD8\xFF", 3)},
                          Case{"photo.JPEG", std::string("\xFF\xD8\xFF", 3)}}) {
        capture_paths = {pictures.path() + c.name};
        TakePicture();
        ASSERT_TRUE(snapshot()->saveCapturePicture()) << c.name;
        Written();
        std::ifstream in(pictures.path() + c.name, std::ios::binary);
        std::string start(c.signature.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, c.signature) << c.name;
        advance(1.1f);
        ASSERT_TRUE(Closes());
    }
}

TEST_F(SnapshotTest, WhenTheHostRefusesSavingTheSaveAndEmailButtonsDoNothing) {
    can_save = false;
    TakePicture();
    audio->clearCalls();
    Press("Button_photo");
    Press("Button_email");
    EXPECT_EQ(SoundsOf(kClick), 0);
    EXPECT_EQ(pictures_given, 0);
    EXPECT_FALSE(box()->IsShowMsg());
    EXPECT_FALSE(snapshot()->email_requested());
    EXPECT_TRUE(Closes());
}

TEST_F(SnapshotTest, APictureTakenWhileTheLastOneWaitsForTheAlbumDoesNotTakeItsPlace) {
    TakePicture();
    Press("Button_photo");
    const std::string first = snapshot()->saved_path();
    // The next picture comes well within the second the first one waits for the album.
    advance(0.3f);
    TakePicture();
    ASSERT_TRUE(album.empty());
    advance(0.6f);
    // The first picture still reaches the album, under its own name; the new one has none yet.
    ASSERT_EQ(album, std::vector<std::string>{first});
    EXPECT_TRUE(snapshot()->saved_path().empty());
    EXPECT_FALSE(snapshot()->picture_saved());
}

} // namespace

// A picture that cannot be written is told to the player at every press and logged once per folder with
// the system's reason; a folder that takes a picture again is reported afresh when it fails later.
TEST_F(SnapshotTest, APictureThatCannotBeWrittenIsToldToThePlayerAndLoggedOncePerFolderWithItsReason) {
    // A temporary file the picture goes through that stands for a full disk.
    const std::string full = pictures.path() + "full/";
    std::filesystem::create_directories(full);
    for (const char* name : {"first", "second", "third"}) {
        std::filesystem::create_symlink("/dev/full", full + name + ".png.tmp");
    }
    struct Case {
        std::string path;
        bool written;
        const char* logged; // the reason in the one log line, or null for no line
    };
    const Case cases[] = {
        {full + "first.png", false, "No space left on device"},
        {full + "second.png", false, nullptr},
        {pictures.path() + "missing_folder/photo.png", false, "No such file or directory"},
        {full + "fine.png", true, nullptr},
        {full + "third.png", false, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        capture_paths = {c.path};
        TakePicture();
        testing_support::LogCapture log;
        Press("Button_photo");
        EXPECT_EQ(std::filesystem::is_regular_file(c.path), c.written);
        EXPECT_EQ(BoxText(), c.written ? PSSnapshot::kSavedMessage : PSSnapshot::kNotSavedMessage);
        const int reported = log.count("snapshot: the picture cannot be saved to \"" + c.path + "\"");
        EXPECT_EQ(reported, c.logged ? 1 : 0) << Joined(log);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << Joined(log);
        }
        EXPECT_EQ(log.errorCount(), reported) << Joined(log);
        AnswerOk();
        EXPECT_TRUE(Closes());
    }
}

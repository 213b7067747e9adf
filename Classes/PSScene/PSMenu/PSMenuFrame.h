// PSMenuFrame: the logic of the in-game menu frame (layout 4) in the top left corner of the game: a menu
// button folds out the home, sound and camera buttons, and after a level a next-patient button joins
// them. Closed, the fold-out buttons sit invisible on the menu button; opening moves each to the place
// the layout file gives it. Home asks through the message box before leaving the game; the sound switch
// is saved at once; the camera asks the snapshot overlay to take the picture.
// Uses: PSLayoutLogic (node effects), PSWidget, FitResolution, PSSoundManage, PSDataLevel (banner),
// PSMessageBoxScreen, PSSnapshot, PSSceneManager, engine/ui.
#pragma once

#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSWidget.h"

#include "ui/Widget.h"

#include <array>

namespace engine {
class Button;
}

class PSMenuFrame : public PSLayoutLogic {
public:
    // The buttons' tags, which select what the shared handler does.
    enum ButtonTag : int {
        kTagMenu = 0,   // folds the menu out
        kTagClose = 1,  // folds it back
        kTagHome = 2,   // asks, then goes to the home page
        kTagSound = 3,  // both sound buttons: the switch
        kTagCamera = 4, // the photo
        kTagNext = 6,   // patient selection, after a level
    };
    // The question before leaving the game from the home button.
    static constexpr const char* kHomeQuestion =
        "Are you sure you want to start over? All changes will be lost.";

    explicit PSMenuFrame(ELayoutId id);

    void InitUI(engine::Panel* root) override;
    // Closed, the next button hidden, the panel shown, and the banner shown.
    void RefreshData() override;
    void Open() override;

    // Fold the buttons out to their places / back onto the menu button, with motion.
    void MenuOpen();
    void MenuClose();
    // Closed at once, without motion; the next button keeps its visibility.
    void MenuClose2();
    // Closed at once, and the panel shown at full opacity and enabled.
    void showMenu2();
    void ShowMenu();
    void HideMenu();
    // The panel fades in and takes touches / fades out (hidden at the end) and takes none from now on.
    void FindInMenu();
    void FindOutMenu();
    // The next button in the sound button's open place while the menu is closed, in its own while open.
    void ShowNextPatientBtn();
    void HideNextPatientBtn();
    // Asks the snapshot overlay to flash, take the picture and show it.
    void Photograph();

    void onMenuBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);

    bool IsMenuOpen() const;

private:
    // The panel shown at full opacity and taking touches, whatever fade it was in.
    void Reveal();
    // The button with its tag and the shared handler.
    engine::Button* Bind(engine::Button* button, ButtonTag tag);
    // The closed arrangement, without touching the next button's visibility.
    void ArrangeClosed();
    // Exactly one of the two sound buttons shows: the one for the current state.
    void ShowSoundState();
    void AskBeforeHome();
    void SwitchSound();
    // The four buttons that fade with the menu: home, sound on, sound off, camera.
    std::array<PSWidget*, 4> Folding();

    engine::Panel* panel_ = nullptr;
    PSWidget menu_;
    PSWidget close_;
    PSWidget home_;
    PSWidget sound_on_;
    PSWidget sound_off_;
    PSWidget camera_;
    PSWidget next_;
};

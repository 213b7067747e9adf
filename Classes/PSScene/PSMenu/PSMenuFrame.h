// PSMenuFrame: the logic of the in-game menu frame (layout 4): a menu button that folds out home, sound,
// camera and, after a level, next-patient buttons.
// (Interface fixed for the game menu; the frame itself is being built.)
// Uses: PSLayoutLogic.
#pragma once

#include "PSScene/PSLayoutLogic.h"

class PSMenuFrame : public PSLayoutLogic {
public:
    explicit PSMenuFrame(ELayoutId id);

    void MenuClose2();
    void showMenu2();
    void ShowMenu();
    void HideMenu();
    void FindInMenu();
    void FindOutMenu();
    void ShowNextPatientBtn();
    void HideNextPatientBtn();
    // Asks the snapshot overlay to flash, take the picture and show it.
    void Photograph();
};

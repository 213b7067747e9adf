// PSRoleSelectScreen: the logic of patient selection (layout 3): the six patients as a three-slot
// carousel, the current patient large in the centre, the previous and the next small and grey at the
// sides. Arrows and swipes turn it; each turn animates the three slot images for half a second and then
// lays them out again at their own slots with the new patients' pictures, so the images never change
// slots. Tapping the centre patient plays the choice effect, switches to the logo screen as a short
// waiting screen and from there opens the game with that patient. A home button leads back home.
// Uses: PSLayoutLogic (node effects, delayed calls, skeletal animations), PSSceneManager,
// PSLayoutManager (the logo screen), PSLogoScreen, PSRuntimeInfo, PSStaticRoleTbl, FitResolution,
// PSSoundManage, PSDataLevel, engine/ui, engine/actions.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSWidget.h"

#include "base/Vec2.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class ImageWidget;
class Panel;
} // namespace engine

class PSRoleSelectScreen : public PSLayoutLogic {
public:
    // The carousel's slots.
    enum EUIRoleIndexType : int {
        kRoleSlotLeft = 0,   // the previous patient
        kRoleSlotCenter = 1, // the current patient
        kRoleSlotRight = 2,  // the next patient
    };
    // Tags of the arrows.
    static constexpr int kArrowLeftTag = 0;
    static constexpr int kArrowRightTag = 1;
    // How far a finger must move sideways to turn the carousel.
    static constexpr float kSwipeDistance = 100.0f;
    // Seconds of a turn.
    static constexpr float kTurnSeconds = 0.5f;
    // Seconds from the choice to the switch to the logo screen, and from there to the waiting job.
    static constexpr float kChoiceSeconds = 1.0f;
    static constexpr float kWaitingStartSeconds = 0.5f;
    // Animation rows of the choice effect: the flash, then the burst that replaces it.
    static constexpr int kChoiceFlashAni = 9;
    static constexpr int kChoiceBurstAni = 3;
    // Tag and z-order of the choice effect's node.
    static constexpr int kChoiceEffectTag = 295382;
    static constexpr int kChoiceEffectZOrder = 1000;

    explicit PSRoleSelectScreen(ELayoutId id);
    ~PSRoleSelectScreen() override;

    void InitUI(engine::Panel* root) override;
    // Starts the carousel at the patient treated last (patient 0 before any choice).
    void RefreshData() override;
    float ActionInReturnDuration() override;
    float ActionOutReturnDuration() override;
    void Open() override;
    void Close() override;
    void Dispose() override;

    EGameRoleType cur_role_type() const { return role_type_; }
    EGameRoleType pre_role_type() const;
    EGameRoleType next_role_type() const;
    // The first patient `step` (+1 or -1) at a time from `role` whose row the table has (the offered
    // ones), or the plain neighbour when the table has none.
    static EGameRoleType OfferedAfter(EGameRoleType role, int step);
    // True while a turn or the choice effect runs; arrows, swipes and taps wait for it to clear.
    bool is_busy() const { return busy_; }

    // The next patient comes to the centre (the carousel turns left), or the previous one (right).
    void TurnLeft(EGameRoleType& role);
    void TurnRight(EGameRoleType& role);
    void HandleArrowLeft();
    void HandleArrowRight();
    // Moves one slot's image the way a turn takes it, then lays the carousel out again.
    void WidgetTurnEffect(const EUIRoleIndexType& slot, bool left, bool to_centre);
    // Lays the carousel out for the centre patient and clears the busy flag.
    void RefreshRoles();
    // The end of the choice: the logo screen, then its waiting job, then the game.
    void RoleSelectComplete();

private:
    void onHomePageBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onArrowBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onRoleSelectBtnClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onTouchMoveListener(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Turns when the finger is more than the swipe distance away from the touch start.
    void SwipeTo(const engine::Vec2& position);
    // Lays one slot out for a patient: at its place, with the patient's carousel picture.
    void ShowRole(EUIRoleIndexType slot, EGameRoleType role, bool centre);
    void ChooseRole();
    void PlayChoiceEffect();

    engine::ImageWidget* bg_ = nullptr;
    engine::Button* home_button_ = nullptr;
    PSWidget menu_panel_;
    engine::ImageWidget* mask_ = nullptr;
    PSWidget roles_panel_;
    // By EUIRoleIndexType.
    PSWidget slots_[3];
    PSWidget arrow_left_;
    PSWidget arrow_right_;

    EGameRoleType role_type_ = static_cast<EGameRoleType>(-1);
    bool busy_ = false;
    engine::Vec2 touch_start_;
};

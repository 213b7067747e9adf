// PSGameContent: the logic of the game content (layout 6): the patient figure, the lower and upper tongue
// pictures, the four panels of ailment pictures and the 32 ailment widgets. It follows the game flow
// machine with callbacks of its own, showing and fading panels as the examination goes from the closed
// mouth to the lamp, the tongues, the inside of the mouth and the drawing menu.
// Uses: PSLayoutLogic, GameMonsterWidget, GameRoleWidget, PSRuntimeInfo (machines, current patient),
// PSMonsterList, FitResolution, PSDataLevel, PSSoundManage, StateMachine, engine/ui, engine/actions.
#pragma once

#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSPlay/GameMonsterWidget.h"

#include <vector>

namespace engine {
class ImageWidget;
class Panel;
} // namespace engine

class BaseState;
class GameRoleWidget;

class PSGameContent : public PSLayoutLogic {
public:
    explicit PSGameContent(ELayoutId id);
    ~PSGameContent() override;

    void InitUI(engine::Panel* root) override;
    void RefreshData() override;
    float ActionInReturnDuration() override { return 0.0f; }
    float ActionOutReturnDuration() override { return 0.0f; }
    void Open() override;
    void Close() override;
    void Dispose() override {}

    void GameReset();
    // Null, after the assertion, for a type outside 0 to 31.
    GameMonsterWidget* monster(EGameMonsterType type);
    GameRoleWidget* role() const { return role_; }
    engine::ImageWidget* img_tongue_down() const { return tongue_down_; }
    engine::ImageWidget* img_tongue_up() const { return tongue_up_; }
    engine::Panel* panel_role() const { return role_panel_; }

    void ShowTongueDown();
    void HideTongueDown();
    void ShowTongueUp();
    void HideTongueUp();
    void openMouse();
    void closeMouse();
    bool IsTongueDownShow() const;
    bool IsTongueUpShow() const;
    void ShowMonsterOut();
    void HideMonsterOut();
    void ShowMonsterIn();
    void HideMonsterIn();
    void ShowMonsterUp();
    void HideMonsterUp();
    void ShowMonsterDown();
    void HideMonsterDown();
    void ActionTongueDownIdle();
    void ActionTongueUpIdle();
    void regist_game_fsm();

    // Game flow callbacks.
    void event_game_replay(int event_id);
    void game_reset_on_enter(BaseState* state);
    void outer_menu_ready_on_enter(BaseState* state);
    void outer_menu_ready_light_btn_click(int event_id);
    void outer_menu1_arrow_right_btn_click(int event_id);
    void outer_menu2_arrow_left_btn_click(int event_id);
    void outer_menu2_arrow_right_btn_click(int event_id);
    void outer_menu3_on_enter(BaseState* state);
    void outer_menu3_arrow_right_btn_click(int event_id);
    void endoscope_touch_move(int event_id);
    void endoscope_touch_end(int event_id);
    void inner_menu_on_enter(BaseState* state);
    void inner_menu_on_enter_conpelete();
    void inner_menu_on_exit(BaseState* state);
    void draw_menu_on_enter(BaseState* state);
    void draw_sth_on_enter(BaseState* state);
    void draw_sth_on_exit(BaseState* state);
    void state_on_nothing(BaseState* state);

private:
    void VisibilityReset();

    engine::Panel* role_panel_ = nullptr;
    engine::Panel* monster_out_panel_ = nullptr;
    engine::ImageWidget* tongue_down_ = nullptr;
    engine::ImageWidget* tongue_up_ = nullptr;
    engine::Panel* up_monster_panel_ = nullptr;
    engine::Panel* down_monster_panel_ = nullptr;
    engine::Panel* monster_in_panel_ = nullptr;
    std::vector<GameMonsterWidget> monsters_;
    GameRoleWidget* role_ = nullptr;
    engine::ImageWidget* bad_breath_ = nullptr;
};

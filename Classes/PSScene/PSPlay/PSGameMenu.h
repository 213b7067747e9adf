// PSGameMenu: the logic of the game menu (layout 7), the in-game controller over the game content. It owns
// the 17 tool widgets in their trays, the lamp, the arrows, the tip bubble, the endoscope stage, the
// magnifier with its stencil and hint, and the drawing panel with its board; it turns touches on its
// widgets into events of the game flow machine and of the item machine, registers the callbacks of both
// machines (the stages of a level, and what a tool does while it is used), clears pages when their
// ailments are cured and opens the arrows, and resets everything for a new level. The patient's eyes
// follow a finger moved on "Panel_touch". Until a child has used them once, a hand points at the lamp
// and, once the throat is treated, at the way out (PSPointerHint).
// Uses: PSLayoutLogic, GameItemWidget, GameMonsterWidget, PSGameContent, GameRoleWidget, PSMenuFrame,
// PSGamePass, PSPointerHint, GraphicsBoard, PSRuntimeInfo (machines, current patient), PSAniTbl, PSDataLevel,
// PSSoundManage, FitResolution, PSTrace, StateMachine, engine/ui, engine/scene, engine/events,
// engine/actions, engine/particles.
#pragma once

#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSPlay/GameItemWidget.h"
#include "PSScene/PSPlay/PSPointerHint.h"

#include "base/Color.h"
#include "base/RefPtr.h"

#include <array>

namespace engine {
class Button;
class ImageWidget;
class Node;
class Panel;
class ShapeNode;
class Skeleton;
class StencilClip;
class TiltListener;
class TouchListener;
class Widget;
enum class MovementEventType : int;
} // namespace engine

class BaseState;
class Fsm;
class GraphicsBoard;

class PSGameMenu : public PSLayoutLogic {
public:
    // The tools whose targets follow the ailments as they appear and are cured (the endoscopes do not).
    static constexpr int kTrackedToolCount = 15;
    // Tags and table ids the menu gives its built nodes.
    static constexpr int kArrowHintTag = 10011;
    static constexpr int kGlassSoundActionTag = 10001;
    static constexpr int kCelebrationTag = 521344;
    static constexpr int kDrawMenuAnimationTag = 628420;
    static constexpr int kCelebrationAniId = 4;
    static constexpr int kDrawMenuAniId = 5;
    static constexpr int kGlassHintAniId = 70;
    static constexpr const char* kArrowHintParticle = "particles/effect_start_tishi.plist";

    enum EArrowBtn_Type : int {
        kArrowBtnLeft = 0,  // "Button_arrow_left"
        kArrowBtnRight = 1, // "Button_arrow_right"
        kArrowBtnBoth = 2,  // both, left first
    };
    // The four page-cleared flags.
    enum EPage : int {
        kPageOuter1 = 0, // first outer page
        kPageOuter2 = 1, // second outer page
        kPageOuter3 = 2, // third outer page
        kPageInner = 3,  // the inner page under the magnifier
    };

    explicit PSGameMenu(ELayoutId id);
    ~PSGameMenu() override;

    void InitUI(engine::Panel* root) override;
    void RefreshData() override;
    float ActionInReturnDuration() override { return 0.0f; }
    float ActionOutReturnDuration() override { return 0.0f; }
    void Open() override;
    void Close() override;
    void Dispose() override {}

    void GameReset();
    void removeDaoJuNotice();
    void addDaoJuNotice();
    void onNoticeMonsterCompleteCall(engine::Ref* object);

    // --- Tools ----------------------------------------------------------------------------------
    GameItemWidget* current_item() const { return current_item_; }
    void set_current_item(GameItemWidget* item) { current_item_ = item; }
    // Asserts that the type is a page's tool (0 to 14); null for a type outside 0 to 16.
    GameItemWidget* item(EGameItemType type);
    void ResetItemTrigger(EGameMonsterType type);
    void RemoveItemTrigger(EGameMonsterType type);
    int touched_item_tag() const { return touched_item_tag_; }
    int endoscope_kind() const { return endoscope_kind_; }
    bool page_cleared(EPage page) const { return page_cleared_[static_cast<std::size_t>(page)]; }

    // --- Panels and helpers ---------------------------------------------------------------------
    void FadeInHomeMenu();
    void FadeOutHomeMenu();
    void ScaleOutItemTips(EGameItemType type, bool pop);
    void ScaleOutItemTipsComplete();
    void ScaleInItemTips();
    void ShowItemTips();
    void HideItemTips();
    void ShowArrowBtn(EArrowBtn_Type type);
    void HideArrowBtn(EArrowBtn_Type type);
    void FadeInArrowBtn(EArrowBtn_Type type);
    void FadeOutArrowBtn(EArrowBtn_Type type);
    void SelectBtnBrush();
    void SelectBtnEraser();
    void ShowSelectTypeTongue();
    void HideSelectTypeTongue();
    void ShowLightOn();
    void ShowLightOff();
    void HideLight();
    void ShowItemsBg();
    void HideItemsBg();
    void ShowItemOutMenu();
    void HideItemOutMenu();
    void ShowItemInMenu();
    void HideItemInMenu();
    void SelectFreeEndoscope();
    void SelectPayEndoscope();
    void ShowEndoscope();
    void HideEndoscope();
    void ShowCamera();
    void HideCamera();
    void ShowGlassTips();
    void HideGlassTips();
    void ShowDrawSthMenu();
    void HideDrawSthMenu();
    void ShowOnDraw();
    void HideOnDraw();
    void ShowDrawMenuBtn();
    void HideDrawMenuBtn();
    void OutItemsMenuEnter();
    void OutItemsMenuExit();
    void OutItemsMenu1To2();
    void OutItemsMenu2To1();
    void OutItemsMenu2To3();

    // --- Widgets (for the screens that read them and for tests) ---------------------------------
    engine::ImageWidget* light_on_image() const { return light_on_image_; }
    engine::ImageWidget* light_off_image() const { return light_off_image_; }
    engine::ImageWidget* tips_image() const { return tips_image_; }
    engine::Button* arrow_left_btn() const { return arrow_left_btn_; }
    engine::Button* arrow_right_btn() const { return arrow_right_btn_; }
    engine::Panel* items_out_panel() const { return items_out_panel_; }
    engine::Panel* items_in_panel() const { return items_in_panel_; }
    engine::ImageWidget* glass_image() const { return glass_image_; }
    engine::ShapeNode* glass_stencil() const { return glass_stencil_; }
    engine::StencilClip* clipping_node() const { return clipping_node_; }
    engine::Skeleton* glass_hint_node() const { return glass_hint_node_; }
    bool glass_sound_lock() const { return glass_sound_lock_; }
    const engine::Vec2& glass_start_position() const { return glass_start_position_; }
    engine::Node* arrow_hint_left() const { return arrow_hint_left_; }
    engine::Node* arrow_hint_right() const { return arrow_hint_right_; }
    GraphicsBoard* board() const { return board_; }
    // The pointing hands at the lamp (before the first level's start) and at the way out of the throat.
    const PSPointerHint& lamp_hint() const { return lamp_hint_; }
    const PSPointerHint& way_out_hint() const { return way_out_hint_; }
    engine::TiltListener* acc_listener() const { return acc_listener_.get(); }

    // --- Game flow machine callbacks ------------------------------------------------------------
    void regist_game_fsm();
    void event_game_replay(int event_id);
    void game_reset_on_enter(BaseState* state);
    void game_reset_on_exit(BaseState* state);
    void outer_menu_ready_on_enter(BaseState* state);
    void outer_menu_ready_on_exit(BaseState* state);
    void outer_menu_ready_light_btn_click(int event_id);
    void outer_menu_ready_light_btn_click_complete();
    void outer_menu1_on_enter(BaseState* state);
    void outer_menu1_on_exit(BaseState* state);
    void outer_menu1_arrow_right_btn_click(int event_id);
    void outer_menu2_on_enter(BaseState* state);
    void outer_menu2_on_exit(BaseState* state);
    void outer_menu2_arrow_left_btn_click(int event_id);
    void outer_menu2_arrow_right_btn_click(int event_id);
    void outer_menu3_on_enter(BaseState* state);
    void outer_menu3_on_exit(BaseState* state);
    void outer_menu3_arrow_right_btn_click(int event_id);
    void inner_menu_ready_on_enter(BaseState* state);
    void inner_menu_ready_on_exit(BaseState* state);
    void endoscope_touch_begin(int event_id);
    void endoscope_touch_move(int event_id);
    void endoscope_touch_end(int event_id);
    void free_endoscope_touch_end_complete();
    void pay_endoscope_touch_end_complete();
    void inner_menu_ready_arrow_right_btn_click(int event_id);
    void inner_menu_on_enter(BaseState* state);
    void inner_menu_on_enter_compelete();
    void inner_menu_on_exit(BaseState* state);
    void inner_menu_glass_touch_begin(int event_id);
    void inner_menu_glass_touch_move(int event_id);
    void inner_menu_glass_touch_end(int event_id);
    void inner_menu_arrow_left_btn_click(int event_id);
    void draw_menu_on_enter(BaseState* state);
    void draw_menu_on_enter_complete();
    void draw_menu_on_exit(BaseState* state);
    void draw_menu_btn_click(int event_id);
    void draw_sth_on_enter(BaseState* state);
    void draw_sth_on_exit(BaseState* state);
    void draw_sth_back_btn_click(int event_id);
    void draw_sth_touch_draw(int event_id);

    // --- Item machine callbacks -----------------------------------------------------------------
    void regist_item_fsm();
    void item_control_on_enter(BaseState* state);
    void item_control_on_exit(BaseState* state);
    void item_operation_on_enter(BaseState* state);
    void item_operation_on_exit(BaseState* state);
    void item_trigger_on_enter(BaseState* state);
    void item_trigger_on_exit(BaseState* state);
    void item_drag_target_on_enter(BaseState* state);
    void item_drag_target_on_exit(BaseState* state);
    void item_touch_begin(int event_id);
    void item_touch_move(int event_id);
    void item_touch_end(int event_id);
    void item_touch_end_complete();
    void item_turn_control(int event_id);
    void item_turn_operation(int event_id);
    void item_turn_trigger(int event_id);
    void item_turn_drag_target(int event_id);
    void item_hit_target_complete(int event_id);
    void item_hit_complete_2_control_begin(int event_id);
    void item_hit_complete_2_control_move(int event_id);
    void item_hit_compelet_2_operation(int event_id);
    void item_shake_device(int event_id);
    void item_logic_plate_in(int event_id);
    void item_logic_platte_out(int event_id);
    void item_logic_take_in_platte(int event_id);
    void item_logic_take_away(int event_id);
    void item_logic_take_away_complete();
    void item_logic_refresh_ani_bone(int event_id);
    void menu_item_use_complete(int event_id);

private:
    // The patient looks along a finger moved at least 20 points on the touch panel, and ahead again when
    // it is lifted. One listener serves every visit: it is added again only once the panel has lost it.
    void FollowFingerWithEyes();
    void AddArrowHints();
    void BindWidgets(engine::Panel* root);
    void FitWidgets();
    void BuildBoard();
    void BindListeners();
    void BuildMagnifier();
    void ShowBannerLater();

    // Touch listeners.
    void onLightBtnClick(engine::Ref* sender, int type);
    void onArrowBtnClick(engine::Ref* sender, int type);
    void onDrawSthMenuBtnClick(engine::Ref* sender, int type);
    void onDrawSthBackBtnClick(engine::Ref* sender, int type);
    void onGlassTouchListener(engine::Ref* sender, int type);
    void onDrawSthListener(engine::Ref* sender, int type);
    void onItemTouchListener(engine::Ref* sender, int type);
    void onEndoscopeTouchListener(engine::Ref* sender, int type);
    void onBrushEraserBtnClick(engine::Ref* sender, int type);
    void onSelectTongueListener(engine::Ref* sender, int type);
    void onPhotographListener(engine::Ref* sender, int type);

    // The touch comes from the tool whose tag is remembered as held.
    bool IsHeldBy(engine::Ref* sender) const;
    bool ToolHandles(EGameItemFsmEventId flag) const;
    void SendItemEvent(int event_id) const;
    void SendGameEvent(int event_id) const;
    void GoItemState(int state_id) const;
    void GoGameState(int state_id) const;
    int game_state() const;
    int item_state() const;
    // The tool slides home and, on arrival, runs item_touch_end_complete.
    void ReturnCurrentItem();
    void StopRoleAnimation();
    void EndoscopeMove(GameItemWidget& endoscope);
    void Celebrate();
    void RemoveAccListener();

    int endoscope_kind_ = 0;
    engine::ImageWidget* light_on_image_ = nullptr;
    engine::ImageWidget* light_off_image_ = nullptr;
    engine::ImageWidget* tips_image_ = nullptr;
    engine::Button* arrow_left_btn_ = nullptr;
    engine::Button* arrow_right_btn_ = nullptr;
    engine::ImageWidget* item_bg_image_ = nullptr;
    engine::Button* camera_btn_ = nullptr;
    engine::Panel* items_out_panel_ = nullptr;
    engine::Vec2 glass_grab_offset_;
    std::array<GameItemWidget, kGameItemTypeCount> items_;
    int touched_item_tag_ = -1;
    GameItemWidget* current_item_ = nullptr;
    engine::Panel* items_in_panel_ = nullptr;
    engine::ImageWidget* draw_menu_bg_image_ = nullptr;
    engine::Button* draw_menu_btn_ = nullptr;
    engine::ImageWidget* mask_image_ = nullptr;
    engine::Panel* clip_panel_ = nullptr;
    engine::ImageWidget* bg_mask_image_ = nullptr;
    engine::StencilClip* clipping_node_ = nullptr;
    engine::ImageWidget* glass_image_ = nullptr;
    // Held here: the clipping node draws it as its stencil but it is no child of the scene graph.
    engine::RefPtr<engine::ShapeNode> glass_stencil_ref_;
    engine::ShapeNode* glass_stencil_ = nullptr;
    engine::Skeleton* glass_hint_node_ = nullptr;
    engine::Panel* draw_sth_menu_panel_ = nullptr;
    engine::ImageWidget* draw_bg_image_ = nullptr;
    engine::ImageWidget* draw_di_image_ = nullptr;
    engine::Button* back_btn_ = nullptr;
    engine::ImageWidget* brush_on_image_ = nullptr;
    engine::ImageWidget* brush_off_image_ = nullptr;
    engine::ImageWidget* eraser_on_image_ = nullptr;
    engine::ImageWidget* eraser_off_image_ = nullptr;
    engine::ImageWidget* tongue_down_image_ = nullptr;
    engine::ImageWidget* tongue_up_image_ = nullptr;
    engine::Panel* draw_sth_panel_ = nullptr;
    GraphicsBoard* board_ = nullptr;
    engine::Vec2 last_brush_point_;
    engine::Color4B brush_color_{255, 0, 0, 255};
    engine::RefPtr<engine::TiltListener> acc_listener_;
    bool glass_sound_lock_ = false;
    std::array<bool, 4> page_cleared_{};
    engine::Vec2 glass_start_position_;
    engine::Node* arrow_hint_left_ = nullptr;
    engine::Node* arrow_hint_right_ = nullptr;
    engine::Panel* root_ = nullptr;
    engine::Panel* touch_panel_ = nullptr;
    engine::RefPtr<engine::TouchListener> eye_listener_;
    PSPointerHint lamp_hint_;
    PSPointerHint way_out_hint_;
};

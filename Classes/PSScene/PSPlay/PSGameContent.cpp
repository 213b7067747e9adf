/*
 * Runs the patient's mouth as a layout: it owns one widget per ailment type and the patient
 * figure, and shows or hides the tongue, ailment and inner panels. InitUI finds the tree, binds
 * the ailments to their pictures and hooks this object into the shared game flow machine, whose
 * states and events then drive the fades and tongue movements. RefreshData resets the ailments and
 * the visibility, Open builds a new figure, and Close resets the records and both machines; a
 * replay runs Close, RefreshData and Open in that order. The flow callbacks here only change what
 * is shown and do not switch the game flow's state themselves.
 */
#include "PSScene/PSPlay/PSGameContent.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSPlay/GameRoleWidget.h"
#include "PSScene/PSWidgetLookup.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/StateCallback.h"

#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

namespace {

constexpr float kFadeSeconds = 0.2f;
// Wait between entering the inner menu and starting to swap the outer panel for the inner one.
constexpr float kInnerDelay = 0.6f;

// Where each ailment's picture is: its name and the panel it is looked up in.
enum PanelSlot { kOut, kDown, kUp, kIn };
// The name alone does not identify a picture: "Image_canzha1" exists both under the lower tongue
// (entry 9) and in the inner panel (entry 21), so each entry also names the panel to search.
struct MonsterPicture {
    const char* name;
    PanelSlot panel;
};
// Indexed by EGameMonsterType, so the entries must keep the enum's order: entry 0 is "Image_kouqi"
// and entry 31 "Image_tongue_up". The slot values in turn index the panels array in InitUI, which
// must list its panels as out, down, up, in.
constexpr MonsterPicture kPictures[kGameMonsterTypeCount] = {
    {"Image_kouqi", kOut},     {"Image_shetai", kDown},   {"Image_pao1", kDown},    {"Image_pao2", kDown},
    {"Image_liewen1", kDown},  {"Image_liewen2", kDown},  {"Image_liewen3", kDown}, {"Image_liewen4", kDown},
    {"Image_liewen5", kDown},  {"Image_canzha1", kDown},  {"Image_canzha2", kDown}, {"Image_canzha3", kDown},
    {"Image_shui", kDown},     {"Image_baiban1", kUp},    {"Image_baiban2", kUp},   {"Image_shangkou1", kUp},
    {"Image_shangkou2", kUp},  {"Image_kuiyang1", kUp},   {"Image_kuiyang2", kUp},  {"Image_nangzhong1", kUp},
    {"Image_nangzhong2", kUp}, {"Image_canzha1", kIn},    {"Image_canzha2", kIn},   {"Image_canzha3", kIn},
    {"Image_nangzhong1", kIn}, {"Image_nangzhong2", kIn}, {"Image_shangkou1", kIn}, {"Image_shangkou2", kIn},
    {"Image_xijun1", kIn},     {"Image_xijun2", kIn},     {"Image_xijun3", kIn},    {"Image_tongue_up", kOut},
};

void SetVisible(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

// All ailment widgets are made up front, with the type as the index. monster() hands out pointers
// into this container, so resizing it later could leave callers with dangling ones.
PSGameContent::PSGameContent(ELayoutId id)
    : PSLayoutLogic(id)
    , monsters_(kGameMonsterTypeCount) {}

// Gives back the reference that Open took with retain().
PSGameContent::~PSGameContent() {
    if (role_) {
        role_->removeFromParent();
        role_->release();
        role_ = nullptr;
    }
}

// The order matters: the tongues are looked up inside the outer panel and the ailment panels
// inside the tongues, and the ailments need all four panels before their pictures can be found.
// The flow machine is hooked up last, when the nodes its callbacks use are known.
void PSGameContent::InitUI(engine::Panel* root) {
    // 1. The tree.
    role_panel_ = PSFindWidget<engine::Panel>(root, "Panel_role");
    monster_out_panel_ = PSFindWidget<engine::Panel>(root, "Panel_monster_out");
    tongue_down_ = PSFindWidget<engine::ImageWidget>(monster_out_panel_, "Image_tongue_down");
    down_monster_panel_ = PSFindWidget<engine::Panel>(tongue_down_, "Panel_down_monster");
    bad_breath_ = PSFindWidget<engine::ImageWidget>(monster_out_panel_, "Image_kouqi");
    tongue_up_ = PSFindWidget<engine::ImageWidget>(monster_out_panel_, "Image_tongue_up");
    up_monster_panel_ = PSFindWidget<engine::Panel>(tongue_up_, "Panel_up_monster");
    monster_in_panel_ = PSFindWidget<engine::Panel>(root, "Panel_monster_in");
    PSFindWidget<engine::ImageWidget>(monster_in_panel_, "Image_hole_bg");
    // 2. Panels on the design area.
    FitResolution* fit = FitResolution::SharedFitResolution();
    if (role_panel_) {
        fit->FitNodeRelativeEditor(role_panel_, FitResolution::kFitCenter, FitResolution::kFitBottom);
    }
    if (monster_out_panel_) {
        fit->FitNodeRelativeEditor(monster_out_panel_, FitResolution::kFitCenter, FitResolution::kFitBottom);
    }
    if (monster_in_panel_) {
        fit->FitNodeRelativeEditor(monster_in_panel_, FitResolution::kFitCenter, FitResolution::kFitCenter);
    }
    // 3. The ailments.
    engine::Widget* panels[] = {monster_out_panel_, down_monster_panel_, up_monster_panel_,
                                monster_in_panel_};
    for (int type = 0; type < kGameMonsterTypeCount; ++type) {
        const MonsterPicture& where = kPictures[type];
        auto* picture = PSFindWidget<engine::ImageWidget>(panels[where.panel], where.name);
        monsters_[static_cast<std::size_t>(type)].Init(this, static_cast<EGameMonsterType>(type), picture,
                                                       true);
    }
    // 4. The game flow.
    regist_game_fsm();
}

void PSGameContent::RefreshData() {
    ENGINE_ASSERT(PSRuntimeInfo::SharedRuntimeInfo()->current_role(), "no current patient");
    for (GameMonsterWidget& monster : monsters_) {
        monster.Reset();
    }
    // Comes after the ailment resets so that it has the last word: the bad breath and the upper
    // tongue are ailment pictures as well as nodes hidden here.
    VisibilityReset();
    if (PSDataLevel* host = PSDataLevel::sharedInstance()) {
        host->showBannerAD();
    }
}

// The figure loads its skeleton from the current patient when it is created, so each opening drops
// the old one and builds another. If creation fails, role_ stays null and the flow callbacks skip
// it.
void PSGameContent::Open() {
    if (role_) {
        role_->removeFromParent();
        role_->release();
        role_ = nullptr;
    }
    GameRoleWidget* figure = GameRoleWidget::create();
    if (!ENGINE_ASSERT(figure, "the patient figure cannot be made")) {
        return;
    }
    // create() returns an autoreleased object; this reference keeps role_ valid even when there is
    // no panel to hold it.
    figure->retain();
    role_ = figure;
    if (ENGINE_ASSERT(role_panel_, "no panel for the patient figure")) {
        role_panel_->addChild(role_);
    }
}

// Leaves the figure and the panels as they are; Open replaces the figure and RefreshData restores
// the panels.
void PSGameContent::Close() {
    PSUserInfo::SharedUserInfo()->GetMonsterList()->Reset();
    PSRuntimeInfo::SharedRuntimeInfo()->reset_game_fsm();
    PSRuntimeInfo::SharedRuntimeInfo()->reset_item_fsm();
}

// Restores only the panels; the ailments and their records keep their state, unlike in
// RefreshData.
void PSGameContent::GameReset() {
    VisibilityReset();
}

// The starting view is the outer panel with its tongues, ailments and bad breath hidden. The
// ailment panels are hidden separately from the tongues that contain them, so showing a tongue
// does not bring its ailments along.
void PSGameContent::VisibilityReset() {
    SetVisible(monster_out_panel_, true);
    SetVisible(monster_in_panel_, false);
    SetVisible(up_monster_panel_, false);
    SetVisible(down_monster_panel_, false);
    SetVisible(bad_breath_, false);
    SetVisible(tongue_down_, false);
    SetVisible(tongue_up_, false);
}

// Returns null, after the assertion, for a type outside the table. The widget stays owned by this
// object, so callers must not delete it.
GameMonsterWidget* PSGameContent::monster(EGameMonsterType type) {
    const bool known = type >= 0 && type < static_cast<int>(monsters_.size());
    if (!ENGINE_ASSERT(known, "no ailment widget of this type")) {
        return nullptr;
    }
    return &monsters_[static_cast<std::size_t>(type)];
}

// --- Tongues and panels ----------------------------------------------------------------------------

void PSGameContent::ShowTongueDown() {
    SetVisible(tongue_down_, true);
}
void PSGameContent::HideTongueDown() {
    SetVisible(tongue_down_, false);
}
void PSGameContent::ShowTongueUp() {
    SetVisible(tongue_up_, true);
}
void PSGameContent::HideTongueUp() {
    SetVisible(tongue_up_, false);
}
// Called by the patient figure when its mouth-opening movement has finished, so the tongue does
// not appear before the mouth is open.
void PSGameContent::openMouse() {
    ShowTongueDown();
}
void PSGameContent::closeMouse() {
    HideTongueDown();
}
bool PSGameContent::IsTongueDownShow() const {
    return tongue_down_ && tongue_down_->isVisible();
}
bool PSGameContent::IsTongueUpShow() const {
    return tongue_up_ && tongue_up_->isVisible();
}
void PSGameContent::ShowMonsterOut() {
    SetVisible(monster_out_panel_, true);
}
void PSGameContent::HideMonsterOut() {
    SetVisible(monster_out_panel_, false);
}
void PSGameContent::ShowMonsterIn() {
    SetVisible(monster_in_panel_, true);
}
void PSGameContent::HideMonsterIn() {
    SetVisible(monster_in_panel_, false);
}
void PSGameContent::ShowMonsterUp() {
    SetVisible(up_monster_panel_, true);
}
void PSGameContent::HideMonsterUp() {
    SetVisible(up_monster_panel_, false);
}
// The bad breath picture hangs on the outer panel, not inside the lower ailment panel, so it has
// to be switched along with it.
void PSGameContent::ShowMonsterDown() {
    SetVisible(down_monster_panel_, true);
    SetVisible(bad_breath_, true);
}
void PSGameContent::HideMonsterDown() {
    SetVisible(down_monster_panel_, false);
    SetVisible(bad_breath_, false);
}

// Breathing loop of 7 s: the height shrinks to 84% in 3 s and returns in 4 s, while the width
// stays at 1. Old actions are stopped first, as a second loop on the same node would fight over
// its scale.
void PSGameContent::ActionTongueDownIdle() {
    if (!tongue_down_) {
        return;
    }
    tongue_down_->stopAllActions();
    tongue_down_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(3.0f, 1.0f, 0.84f), engine::ScaleTo::create(4.0f, 1.0f, 1.0f)})));
}

// The same idea with a slight stretch: up to 104% height in 1.6 s and back in 3 s, 4.6 s a cycle.
// It is started on entering two different states, so stopping the earlier loop matters here.
void PSGameContent::ActionTongueUpIdle() {
    if (!tongue_up_) {
        return;
    }
    tongue_up_->stopAllActions();
    tongue_up_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.6f, 1.0f, 1.04f), engine::ScaleTo::create(3.0f, 1.0f, 1.0f)})));
}

// --- Game flow -------------------------------------------------------------------------------------

void PSGameContent::regist_game_fsm() {
    // The machine belongs to PSRuntimeInfo and this object only adds callbacks to it. Replay is
    // registered on the machine itself, the other events on single states. The machine is
    // activated last, once the handlers are in place.
    Fsm* fsm = PSRuntimeInfo::SharedRuntimeInfo()->game_fsm();
    if (!ENGINE_ASSERT(fsm, "no game flow machine")) {
        return;
    }
    fsm->state_info().AddEventInfo(kGameEventGameReplay, this,
                                   AsStateMethod(&PSGameContent::event_game_replay));
    // Fills the unused enter and exit slots, so the loop below can register both for each state
    // without testing for empty ones.
    const StateActiveMethod nothing = AsStateMethod(&PSGameContent::state_on_nothing);
    struct Entry {
        int state;
        StateActiveMethod enter;
        StateActiveMethod exit;
    };
    const Entry entries[] = {
        {kGameStateReset, AsStateMethod(&PSGameContent::game_reset_on_enter), nothing},
        {kGameStateOuterMenuReady, AsStateMethod(&PSGameContent::outer_menu_ready_on_enter), nothing},
        {kGameStateOuterMenu1, nothing, nothing},
        {kGameStateOuterMenu2, nothing, nothing},
        {kGameStateOuterMenu3, AsStateMethod(&PSGameContent::outer_menu3_on_enter), nothing},
        {kGameStateInnerMenuReady, nothing, nothing},
        {kGameStateInnerMenu, AsStateMethod(&PSGameContent::inner_menu_on_enter),
         AsStateMethod(&PSGameContent::inner_menu_on_exit)},
        {kGameStateDrawMenu, AsStateMethod(&PSGameContent::draw_menu_on_enter), nothing},
        {kGameStateDrawSth, AsStateMethod(&PSGameContent::draw_sth_on_enter),
         AsStateMethod(&PSGameContent::draw_sth_on_exit)},
    };
    for (const Entry& entry : entries) {
        auto* state = dynamic_cast<NativeState*>(fsm->GetState(entry.state));
        // A missing state loses only its own callbacks; the remaining ones are still hooked up.
        if (!ENGINE_ASSERT(state, "the game flow machine lacks a state")) {
            continue;
        }
        state->state_info().AddOnEnterInfo(this, entry.enter);
        state->state_info().AddOnExitInfo(this, entry.exit);
    }
    struct Handler {
        int state;
        int event;
        StateEventMethod method;
    };
    const Handler handlers[] = {
        {kGameStateOuterMenuReady, kGameEventLightBtnClick,
         AsStateMethod(&PSGameContent::outer_menu_ready_light_btn_click)},
        {kGameStateOuterMenu1, kGameEventArrowRightClick,
         AsStateMethod(&PSGameContent::outer_menu1_arrow_right_btn_click)},
        {kGameStateOuterMenu2, kGameEventArrowLeftClick,
         AsStateMethod(&PSGameContent::outer_menu2_arrow_left_btn_click)},
        {kGameStateOuterMenu2, kGameEventArrowRightClick,
         AsStateMethod(&PSGameContent::outer_menu2_arrow_right_btn_click)},
        {kGameStateOuterMenu3, kGameEventArrowRightClick,
         AsStateMethod(&PSGameContent::outer_menu3_arrow_right_btn_click)},
        {kGameStateInnerMenuReady, kGameEventFreeEndoscopeTouchMove,
         AsStateMethod(&PSGameContent::endoscope_touch_move)},
        {kGameStateInnerMenuReady, kGameEventPayEndoscopeTouchMove,
         AsStateMethod(&PSGameContent::endoscope_touch_move)},
        {kGameStateInnerMenuReady, kGameEventFreeEndoscopeTouchEnd,
         AsStateMethod(&PSGameContent::endoscope_touch_end)},
        {kGameStateInnerMenuReady, kGameEventPayEndoscopeTouchEnd,
         AsStateMethod(&PSGameContent::endoscope_touch_end)},
    };
    for (const Handler& handler : handlers) {
        // No assertion here, because each state in this table is also in the one above, where its
        // absence has already been reported.
        if (NativeState* state = fsm->GetState(handler.state)) {
            state->state_info().AddEventInfo(handler.event, this, handler.method);
        }
    }
    fsm->set_active(true);
}

// The figure is rebuilt last, after the records, machines, ailments and panels have been reset.
void PSGameContent::event_game_replay(int) {
    Close();
    RefreshData();
    Open();
}

void PSGameContent::game_reset_on_enter(BaseState*) {
    VisibilityReset();
}

void PSGameContent::outer_menu_ready_on_enter(BaseState*) {
    ActionTongueDownIdle();
    ActionTongueUpIdle();
}

// Clears both tongues from the view and fades in the lower ailments and the bad breath. The outer
// panel is made visible first because it contains them all.
void PSGameContent::outer_menu_ready_light_btn_click(int) {
    SetVisible(monster_out_panel_, true);
    HideTongueDown();
    HideTongueUp();
    FadeInNode(down_monster_panel_, true, kFadeSeconds);
    FadeInNode(bad_breath_, true, kFadeSeconds);
    PSSoundManage::sharedInstance()->playSound(kSoundMachine, false, false);
}

void PSGameContent::outer_menu1_arrow_right_btn_click(int) {}
void PSGameContent::outer_menu2_arrow_left_btn_click(int) {}

// Swaps the lower tongue for the upper one at once; only the ailments on the upper tongue fade in.
void PSGameContent::outer_menu2_arrow_right_btn_click(int) {
    ShowTongueUp();
    HideTongueDown();
    FadeInNode(up_monster_panel_, true, kFadeSeconds);
}

void PSGameContent::outer_menu3_on_enter(BaseState*) {
    ActionTongueUpIdle();
}

void PSGameContent::outer_menu3_arrow_right_btn_click(int) {}
void PSGameContent::endoscope_touch_move(int) {}
void PSGameContent::endoscope_touch_end(int) {}

void PSGameContent::inner_menu_on_enter(BaseState*) {
    DelayTimeFunc(kInnerDelay, this, AsMember(&PSGameContent::inner_menu_on_enter_conpelete));
}

// Both fades start together, so the outer panel gives way to the inner one in a cross-fade that
// ends about 0.8 s after the state was entered (0.6 s wait plus 0.2 s fade).
void PSGameContent::inner_menu_on_enter_conpelete() {
    FadeOutNode(monster_out_panel_, kFadeSeconds, nullptr);
    FadeInNode(monster_in_panel_, true, kFadeSeconds);
}

// The inner panel vanishes at once, while the outer one fades back in.
void PSGameContent::inner_menu_on_exit(BaseState*) {
    FadeInNode(monster_out_panel_, true, kFadeSeconds);
    SetVisible(monster_in_panel_, false);
}

void PSGameContent::draw_menu_on_enter(BaseState*) {
    // Fades only when the panel is hidden or not fully opaque. A panel caught at opacity 128 is
    // faded in, while one already at 255 is left alone and does not flash.
    if (monster_out_panel_ && !(monster_out_panel_->isVisible() && monster_out_panel_->getOpacity() == 255)) {
        FadeInNode(monster_out_panel_, true, kFadeSeconds);
    }
    if (role_) {
        // Keeps the figure from following the finger, blinking or taking expressions through
        // PlayRoleAnimation. The flag returns to true in draw_sth_on_exit, or earlier if the
        // figure completes a movement other than its two mouth movements.
        role_->set_is_idle(false);
    }
}

// Clears the mouth for drawing by sending each ailment's own machine the turn-gone event, whatever
// its progress; ailments without a machine are passed over.
void PSGameContent::draw_sth_on_enter(BaseState*) {
    for (GameMonsterWidget& monster : monsters_) {
        if (monster.fsm()) {
            monster.fsm()->HandleEvent(kMonsterEventTurnGone);
        }
    }
}

// Ends the hold that draw_menu_on_enter put on the figure.
void PSGameContent::draw_sth_on_exit(BaseState*) {
    if (role_) {
        role_->set_is_idle(true);
    }
}

void PSGameContent::state_on_nothing(BaseState*) {}

// GameItemWidget: one tool of the game menu. It binds the tool's picture to its item row and runtime
// record and to an optional skeletal node that stands in for the picture while the tool works; it keeps
// the ailments the tool can hit now, finds them under its working rectangle, follows the finger inside
// its move range, glides home, to its configured place or onto an ailment, starts and stops hits, plays
// the tool's animations and sounds and marks which of its ailments are cured.
// Uses: PSLayoutLogic (skeletal helpers), PSGameContent (ailments), GameMonsterWidget, PSUserInfo,
// PSAniTbl, PSRuntimeInfo (item machine), PSSoundManage, engine/actions, engine/skeleton, engine/ui.
#pragma once

#include "PSData/PSGameIds.h"

#include "base/Ref.h"
#include "base/Vec2.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class FiniteAction;
class ImageWidget;
class Node;
class Skeleton;
enum class MovementEventType : int;
} // namespace engine

class GameMonsterWidget;
class PSItemInfo;
class PSLayoutLogic;

class GameItemWidget : public engine::Ref {
public:
    // Tag of the copy left in the tray by a tool that keeps its home picture.
    static constexpr int kHomeImageTag = 70002;
    static constexpr float kGlideSeconds = 0.5f;

    GameItemWidget() = default;
    ~GameItemWidget() override = default;

    void Init(PSLayoutLogic* logic, EGameItemType type, engine::ImageWidget* image, bool keep_position,
              bool fit_position);

    void InitTriggerTarget();
    void ResetTriggerTarget(EGameMonsterType type);
    void RemoveTrigger(const EGameMonsterType& type);
    void RemoveTrigger();
    void add_trigger_target(EGameMonsterType type, engine::ImageWidget* image);
    void ClearTriggerTarget() { trigger_targets_.clear(); }
    bool HasTarget(EGameMonsterType type) const { return trigger_targets_.count(type) != 0; }

    void GoInitialPos();
    void GoConfigPos();
    void TurnPos(const engine::Vec2& position, engine::FiniteAction* completion);
    void TurnInitialPos(engine::FiniteAction* completion);
    void TurnConfigPos();
    bool IsInitialPos() const;

    void TouchMove();
    void CheckItemMoveRange();
    EGameMonsterType CheckTrigger(bool remember);
    void MoveTarget();
    void MoveTarget(EGameMonsterType type);
    void UpdateDynamicParms(const int& process, std::vector<float>& parms) const;
    void HitStart();
    void HitEnd();

    void OnItemTouch(PSLayoutLogic* logic);
    void OnItemTrigger(PSLayoutLogic* logic);
    void OnItemPlay(PSLayoutLogic* logic);
    void OnItemRelease(PSLayoutLogic* logic);
    void ItemShowAni();
    void ItemShowImg();
    // The tool as it lies in the tray at the start of a level: its picture shown, its animation stopped
    // and hidden, no tray copy.
    void ShowInTray();
    void AnimationMovementEventListener(engine::Skeleton* node, engine::MovementEventType type,
                                        const std::string& movement);
    void AniSkinChange();

    GameMonsterWidget* monster_widget(EGameMonsterType type) const;
    engine::ImageWidget* monster_img(EGameMonsterType type) const;

    bool IsClearMonsterComplete() const;
    bool onMonsterComplete(int class_id);
    void resetMonsterComplete();
    void LoosenBug();
    void set_visible(bool visible);
    static bool IsMonsterActive(engine::Node* node);

    // --- Accessors ------------------------------------------------------------------------------
    bool is_idle() const { return is_idle_; }
    void set_is_idle(bool idle) { is_idle_ = idle; }
    const engine::Vec2& initial_position() const { return initial_position_; }
    EGameMonsterType target_monster() const { return target_monster_; }
    void set_target_monster(EGameMonsterType type) { target_monster_ = type; }
    EGameItemType item_type() const { return item_type_; }
    engine::ImageWidget* image() const { return image_; }
    PSItemInfo* item_info() const { return item_info_; }
    engine::Skeleton* animation_node() const { return animation_node_; }
    engine::ImageWidget* complete_tag() const { return complete_tag_; }
    const std::map<EGameMonsterType, engine::ImageWidget*>& trigger_targets() const {
        return trigger_targets_;
    }
    const std::vector<bool>& target_done() const { return target_done_; }

private:
    bool HasFlag(EGameItemFsmEventId flag) const;
    // The picture shown and the animation node hidden, the tray copy too when there is one (a missing
    // copy asserted when one is expected).
    void ShowPicture(bool copy_expected);
    // The item machine is working this tool on its ailment (its trigger state, this the menu's current tool).
    bool IsAtWork() const;
    int ani_id(EItemAniType kind) const;
    int sound_id(EItemSoundType kind) const;
    std::string movement_of(int animation_id) const;
    // Plays an animation slot on the node; false (after the assertion) when there is no node.
    bool PlayAni(PSLayoutLogic* logic, EItemAniType kind);
    void SendItemEvent(int event_id) const;

    bool is_idle_ = true;
    engine::Vec2 initial_position_;
    EGameMonsterType target_monster_ = static_cast<EGameMonsterType>(-1);
    EGameItemType item_type_ = static_cast<EGameItemType>(-1);
    engine::ImageWidget* image_ = nullptr;
    PSItemInfo* item_info_ = nullptr;
    std::vector<int> target_class_ids_;
    std::vector<bool> target_done_;
    engine::Skeleton* animation_node_ = nullptr;
    std::map<EGameMonsterType, engine::ImageWidget*> trigger_targets_;
    engine::ImageWidget* complete_tag_ = nullptr;
};

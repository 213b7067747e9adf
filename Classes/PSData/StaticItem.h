// StaticItem: one row of the item table, a tool: the ailments it works on, where it rests and may be
// dragged, its active rectangle, tip, sounds, animations, item machine flags and hit process.
// Uses: PSGameIds, engine/base (Ref, Vec2, Rect).
#pragma once

#include "PSData/PSGameIds.h"

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

class StaticItem : public engine::Ref {
public:
    // A new row with that id, empty lists and strings, zero points and rectangles; autoreleased.
    static StaticItem* Create(int class_id);

    int class_id() const { return class_id_; }
    const std::string& name() const { return name_; }
    const std::vector<std::int32_t>& targets() const { return targets_; }
    const std::vector<std::int32_t>& fsm_events() const { return fsm_events_; }
    const std::vector<std::int32_t>& sound_ids() const { return sound_ids_; }
    const std::vector<std::int32_t>& ani_ids() const { return ani_ids_; }
    const std::string& tips() const { return tips_; }
    const engine::Vec2& tips_pos() const { return tips_pos_; }
    const engine::Rect& trigger_rect() const { return trigger_rect_; }
    const engine::Rect& move_range() const { return move_range_; }
    const engine::Vec2& config_pos() const { return config_pos_; }
    int role_ani_type() const { return role_ani_type_; }
    int hit_process_id() const { return hit_process_id_; }
    const std::vector<float>& hit_process_parms() const { return hit_process_parms_; }

    // The index accessors assert on an index outside their list and then answer "none": target 0,
    // sound -1, animation 0, event -1.
    int target_size() const { return static_cast<int>(targets_.size()); }
    int target_cls_id(int index) const;
    int sound_id(const EItemSoundType& type) const;
    int ani_id(EItemAniType type) const;
    int fsm_events_size() const { return static_cast<int>(fsm_events_.size()); }
    int fsm_event(int index) const;
    bool ExistEventId(const EGameItemFsmEventId& event_id) const;

private:
    friend class PSStaticItemTbl;
    explicit StaticItem(int class_id)
        : class_id_(class_id) {}

    int class_id_;
    std::string name_;
    std::vector<std::int32_t> targets_;
    std::vector<std::int32_t> fsm_events_;
    std::vector<std::int32_t> sound_ids_;
    std::vector<std::int32_t> ani_ids_;
    std::string tips_;
    engine::Vec2 tips_pos_;
    engine::Rect trigger_rect_;
    engine::Rect move_range_;
    engine::Vec2 config_pos_;
    int role_ani_type_ = 0;
    int hit_process_id_ = 0;
    std::vector<float> hit_process_parms_;
};

#include "PSData/PSStaticItemTbl.h"

#include "PSData/PSSoundMapping.h"

#include "base/Log.h"
#include "core/Stage.h"

PSStaticItemTbl* PSStaticItemTbl::SharedStaticItemTbl() {
    return engine::Singleton<PSStaticItemTbl>::instance();
}

bool PSStaticItemTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    const engine::Size visible_size = engine::Stage::getInstance()->getVisibleSize();
    ForEachRow([this, &visible_size](const Row& json) { ReadRow(json, visible_size); });
    return true;
}

void PSStaticItemTbl::ReadRow(const Row& json, const engine::Size& visible_size) {
    // 1. The row under its id, replacing a row of the same id.
    Require(json, "ClassID");
    StaticItem* row = StaticItem::Create(ReadInt(json, "ClassID"));
    row->name_ = ReadString(json, "Name");
    row->targets_ = ReadIntList(json, "Target");
    // 2. Places and areas; an absent one reads as zero.
    row->config_pos_ = ReadPoint(json, "ConfigPos");
    row->trigger_rect_ = ReadRect(json, "Trigger");
    row->move_range_ = ReadRect(json, "MoveRange");
    // 3. A move range without a right edge spans the screen's width, one without a top edge its height.
    engine::Rect& range = row->move_range_;
    if (range.getMaxX() == 0.0f) {
        range.size.width = visible_size.width;
    }
    if (range.getMaxY() == 0.0f) {
        range.size.height = visible_size.height;
    }
    // 4. Tip, animations, sounds, expression, hit process and machine flags.
    row->tips_ = ReadString(json, "Tips");
    row->tips_pos_ = ReadPoint(json, "TipsPos");
    row->ani_ids_ = ReadIntList(json, "AniID");
    row->sound_ids_ = ReadIntList(json, "SoundID");
    row->role_ani_type_ = ReadInt(json, "RoleAniType");
    row->hit_process_id_ = ReadInt(json, "HitProcessID");
    row->hit_process_parms_ = ReadFloatList(json, "HitProcessParm");
    row->fsm_events_ = ReadIntList(json, "HandleEvents");
    if (Playable(json, *row)) {
        rows_[row->class_id_] = row;
    }
}

bool PSStaticItemTbl::Playable(const Row& json, const StaticItem& row) {
    const int id = row.class_id_;
    if (!CheckRange(json, id, "ClassID", id, 1, kGameItemTypeCount) ||
        !CheckFinite(json, id, "HitProcessParm", row.hit_process_parms_)) {
        return false;
    }
    for (int target : row.targets_) {
        if (!CheckRange(json, id, "Target", target, 0, kGameMonsterTypeCount)) {
            return false;
        }
    }
    // Picked up, in use and dropped: a sound each, or -1 for none (one left out plays none).
    for (int sound : row.sound_ids_) {
        if (!CheckRange(json, id, "SoundID", sound, -1, kSoundLastEffect)) {
            return false;
        }
    }
    return true;
}

StaticItem* PSStaticItemTbl::static_item(int class_id) const {
    auto it = rows_.find(class_id);
    return it == rows_.end() ? nullptr : it->second.get();
}

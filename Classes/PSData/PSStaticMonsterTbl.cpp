/*
 * Turns the JSON rows of the monster table into StaticMonster records and keeps those whose
 * numbers pass Playable. Load builds a row completely before checking it, and reports success once
 * the file parses, even if rows were left out.
 */
#include "PSData/PSStaticMonsterTbl.h"

PSStaticMonsterTbl* PSStaticMonsterTbl::SharedStaticMonsterTbl() {
    return engine::Singleton<PSStaticMonsterTbl>::instance();
}

bool PSStaticMonsterTbl::Load(const std::string& path) {
    if (!ParseJson(path)) {
        return false;
    }
    ForEachRow([this](const Row& json) {
        Require(json, "ClassID");
        StaticMonster* row = StaticMonster::Create(ReadInt(json, "ClassID"));
        row->name_ = ReadString(json, "Name");
        row->action_process_id_ = ReadInt(json, "ActionProcessID");
        row->action_process_parms_ = ReadFloatList(json, "ActionProcessParm");
        row->fsm_events_ = ReadIntList(json, "HandleEvents");
        row->ani_ids_ = ReadIntList(json, "AniID");
        row->hit_process_parms_ = ReadFloatList(json, "HitProcessParm");
        // A rejected row never enters the map, so an earlier row with the same id stays in place.
        if (Playable(json, *row)) {
            rows_[row->class_id_] = row;
        }
    });
    return true;
}

bool PSStaticMonsterTbl::Playable(const Row& json, const StaticMonster& row) {
    const int id = row.class_id_;
    const std::vector<float>& hit = row.hit_process_parms_;
    if (!CheckRange(json, id, "ClassID", id, 1, kGameMonsterTypeCount) ||
        !CheckRange(json, id, "ActionProcessID", row.action_process_id_, 0, kMaxActionProcess) ||
        !CheckFinite(json, id, "ActionProcessParm", row.action_process_parms_) ||
        !CheckFinite(json, id, "HitProcessParm", hit)) {
        return false;
    }
    // The hits that cure it, and the ailment it reveals when gone.
    if (hit.empty()) {
        LeaveOut(json, id, "\"HitProcessParm\" gives no hit count");
        return false;
    }
    // A hit count of 3 passes, while 0 or 101 fails. The linked ailment is optional: the size test
    // accepts a list too short to hold one and keeps the index in bounds. When present, it is a
    // row id from 1, not a type from 0.
    return CheckRange(json, id, "HitProcessParm hit count", hit[kParmTriggerNum], 1, kMaxHits) &&
           (hit.size() <= kParmLinkedMonster ||
            CheckRange(json, id, "HitProcessParm linked ailment", hit[kParmLinkedMonster], 1,
                       kGameMonsterTypeCount));
}

StaticMonster* PSStaticMonsterTbl::static_monster(int class_id) const {
    auto it = rows_.find(class_id);
    return it == rows_.end() ? nullptr : it->second.get();
}

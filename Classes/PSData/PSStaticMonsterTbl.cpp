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
        rows_[row->class_id_] = row;
        row->name_ = ReadString(json, "Name");
        row->action_process_id_ = ReadInt(json, "ActionProcessID");
        row->action_process_parms_ = ReadFloatList(json, "ActionProcessParm");
        row->fsm_events_ = ReadIntList(json, "HandleEvents");
        row->ani_ids_ = ReadIntList(json, "AniID");
        row->hit_process_parms_ = ReadFloatList(json, "HitProcessParm");
    });
    return true;
}

StaticMonster* PSStaticMonsterTbl::static_monster(int class_id) const {
    auto it = rows_.find(class_id);
    return it == rows_.end() ? nullptr : it->second.get();
}

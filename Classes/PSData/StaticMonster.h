// StaticMonster: one row of the monster table, an ailment: its own motion, its behaviour flags, its
// animations and how tools' hits act on it.
// Uses: PSGameIds, engine/base (Ref).
#pragma once

#include "PSData/PSGameIds.h"

#include "base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class StaticMonster : public engine::Ref {
public:
    // A new row with that id, empty name and lists, action id 0; autoreleased.
    static StaticMonster* Create(int class_id);

    int class_id() const { return class_id_; }
    const std::string& name() const { return name_; }
    int action_process_id() const { return action_process_id_; }
    const std::vector<float>& action_process_parms() const { return action_process_parms_; }
    const std::vector<std::int32_t>& fsm_events() const { return fsm_events_; }
    const std::vector<std::int32_t>& ani_ids() const { return ani_ids_; }
    const std::vector<float>& hit_process_parms() const { return hit_process_parms_; }

    bool action_process_parm_exist(const EGameProcessParmIndex& index) const;
    // The parameter at the index; 0 (after the assertion) when the list has none there.
    float action_process_parm(const EGameProcessParmIndex& index) const;
    bool hit_process_parm_exist(const EGameProcessParmIndex& index) const;
    float hit_process_parm(const EGameProcessParmIndex& index) const;
    // Counted hits that cure the ailment: hit parameter 0 truncated toward zero (0 when the row has no
    // hit parameters; a value beyond the 32-bit range gives the nearest limit).
    std::int32_t trigger_num() const;
    // The ailment a hit also acts on (hit parameter 2, a monster row id) as an EGameMonsterType, its row
    // id minus one: the parameter truncated toward zero and held within the integer range first, so that
    // no value of the table makes the conversion undefined. Only meaningful where the parameter exists.
    int linked_monster_type() const;
    int fsm_events_size() const { return static_cast<int>(fsm_events_.size()); }
    // The event at the index; -1 (after the assertion) outside the list.
    int fsm_event(int index) const;
    bool ExistEventId(const EGameMonsterFsmEventId& event_id) const;

private:
    friend class PSStaticMonsterTbl;
    explicit StaticMonster(int class_id)
        : class_id_(class_id) {}

    int class_id_;
    std::string name_;
    int action_process_id_ = 0;
    std::vector<float> action_process_parms_;
    std::vector<std::int32_t> fsm_events_;
    std::vector<std::int32_t> ani_ids_;
    std::vector<float> hit_process_parms_;
};

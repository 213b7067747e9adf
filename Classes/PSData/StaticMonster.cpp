/*
 * Answers questions about one ailment row whose fields are filled in by the table class that is
 * its friend. The process parameters are stored as floats, and the accessors here check the index
 * and convert to whole numbers where a count or a row id is wanted. An index outside a list trips
 * an assertion and then yields a neutral value, so callers of optional parameters ask the matching
 * exist method first.
 */
#include "PSData/StaticMonster.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool inList(const std::vector<float>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// A parameter as a whole number: truncated toward zero, NaN as 0, and clamped first, since converting a
// float outside the integer range is undefined.
std::int32_t whole(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Double holds both 32-bit limits exactly, which float does not. So 2.9 gives 2, -2.9 gives -2
    // and 3e9 gives 2147483647.
    const double count = std::trunc(static_cast<double>(value));
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(count, low, high));
}

} // namespace

StaticMonster* StaticMonster::Create(int class_id) {
    auto* row = new StaticMonster(class_id);
    row->autorelease();
    return row;
}

bool StaticMonster::action_process_parm_exist(const EGameProcessParmIndex& index) const {
    return inList(action_process_parms_, index);
}

float StaticMonster::action_process_parm(const EGameProcessParmIndex& index) const {
    if (!ENGINE_ASSERT(inList(action_process_parms_, index), "monster action parameter index out of range")) {
        return 0.0f;
    }
    return action_process_parms_[static_cast<std::size_t>(index)];
}

bool StaticMonster::hit_process_parm_exist(const EGameProcessParmIndex& index) const {
    return inList(hit_process_parms_, index);
}

float StaticMonster::hit_process_parm(const EGameProcessParmIndex& index) const {
    if (!ENGINE_ASSERT(inList(hit_process_parms_, index), "monster hit parameter index out of range")) {
        return 0.0f;
    }
    return hit_process_parms_[static_cast<std::size_t>(index)];
}

std::int32_t StaticMonster::trigger_num() const {
    // Reads the list directly, so a row without hit parameters gives 0 without tripping the
    // assertion in hit_process_parm.
    return hit_process_parms_.empty() ? 0 : whole(hit_process_parms_[0]);
}

int StaticMonster::linked_monster_type() const {
    // The subtraction is done in 64 bits because taking 1 from the lowest 32-bit value would
    // overflow. A parameter of 5 gives type 4; an absent one asserts, reads as 0 and gives -1.
    const std::int64_t id = whole(hit_process_parm(kParmLinkedMonster));
    return static_cast<int>(std::max<std::int64_t>(id - 1, std::numeric_limits<std::int32_t>::min()));
}

int StaticMonster::fsm_event(int index) const {
    if (!ENGINE_ASSERT(index >= 0 && index < fsm_events_size(), "monster event index out of range")) {
        return -1;
    }
    return fsm_events_[static_cast<std::size_t>(index)];
}

bool StaticMonster::ExistEventId(const EGameMonsterFsmEventId& event_id) const {
    // A linear search, false for an empty list.
    return std::find(fsm_events_.begin(), fsm_events_.end(), event_id) != fsm_events_.end();
}

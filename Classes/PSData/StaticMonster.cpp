/*
 * Creates ailment rows and gives bounds-checked access to their motion parameters, hit parameters
 * and events. The exist methods let a caller test for an optional parameter without raising the
 * assertion that the value accessors make. Hit parameter 0 also serves as a whole-number count
 * through trigger_num.
 */
#include "PSData/StaticMonster.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The negative test comes first, and the size is cast to int so that the comparison stays signed.
bool inList(const std::vector<float>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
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
    // NaN needs its own test: it compares false with both limits, so the clamp would pass it on to
    // the integer conversion.
    if (hit_process_parms_.empty() || std::isnan(hit_process_parms_[0])) {
        return 0;
    }
    // Clamped first: converting a float outside the integer range is undefined.
    const double count = std::trunc(static_cast<double>(hit_process_parms_[0]));
    // Double holds both limits exactly; a float would round 2147483647 up to 2147483648, which is
    // out of range.
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    // For example, 3.9 gives 3, -3.9 gives -3 and 5e9 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp(count, low, high));
}

int StaticMonster::fsm_event(int index) const {
    if (!ENGINE_ASSERT(index >= 0 && index < fsm_events_size(), "monster event index out of range")) {
        return -1;
    }
    return fsm_events_[static_cast<std::size_t>(index)];
}

bool StaticMonster::ExistEventId(const EGameMonsterFsmEventId& event_id) const {
    return std::find(fsm_events_.begin(), fsm_events_.end(), event_id) != fsm_events_.end();
}

/*
 * Ties an ailment record to its monster table row and keeps its count of remaining hits between
 * zero and the row's trigger number.
 */
#include "PSData/PSMonsterInfo.h"

#include "PSData/PSStaticMonsterTbl.h"

PSMonsterInfo* PSMonsterInfo::Create(int id) {
    auto* info = new PSMonsterInfo();
    info->Init(id);
    info->autorelease();
    return info;
}

bool PSMonsterInfo::Init(int id) {
    static_monster_ = PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monster(id);
    trigger_count_ = full_count();
    return true;
}

std::int32_t PSMonsterInfo::full_count() const {
    return static_monster_ ? static_monster_->trigger_num() : 0;
}

void PSMonsterInfo::TriggerOnce() {
    // Counts of 1 and 0 both give 0, so extra hits change nothing: 2 goes to 1, then 0, then stays
    // 0.
    trigger_count_ = trigger_count_ < 2 ? 0 : trigger_count_ - 1;
}

void PSMonsterInfo::RecoverOnce() {
    // Widened, so that a count at the top of the range cannot overflow.
    const std::int64_t next = static_cast<std::int64_t>(trigger_count_) + 1;
    const std::int32_t full = full_count();
    trigger_count_ = next >= full ? full : static_cast<std::int32_t>(next);
}

void PSMonsterInfo::Reset() {
    trigger_count_ = full_count();
}

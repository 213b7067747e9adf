// PSMonsterInfo: the runtime record of one ailment, bound to its monster table row, with the counted
// hits it still needs before it is cured.
// Uses: PSStaticMonsterTbl.
#pragma once

#include "PSData/StaticMonster.h"

#include "base/Ref.h"

#include <cstdint>

class PSMonsterInfo : public engine::Ref {
public:
    // A record bound to monster row `id`, its count full; autoreleased. Without a row the record has
    // nothing to count and is cured from the start.
    static PSMonsterInfo* Create(int id);
    bool Init(int id);

    StaticMonster* static_monster() const { return static_monster_; }
    std::int32_t trigger_count() const { return trigger_count_; }

    // One counted hit; the count never goes below 0.
    void TriggerOnce();
    // One hit given back; the count never goes above the full count.
    void RecoverOnce();
    bool IsTriggerDone() const { return trigger_count_ == 0; }
    // Back to the full count.
    void Reset();

private:
    PSMonsterInfo() = default;
    std::int32_t full_count() const;

    std::int32_t trigger_count_ = 0;
    // Not owned: the table keeps its rows for the whole run.
    StaticMonster* static_monster_ = nullptr;
};

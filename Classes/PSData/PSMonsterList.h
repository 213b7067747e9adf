// PSMonsterList: the 32 ailment records, indexed by EGameMonsterType, with their hit counts.
// Uses: PSRecordList, PSMonsterInfo.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/PSRecordList.h"

class PSMonsterList : public PSRecordList<PSMonsterInfo, kGameMonsterTypeCount> {
public:
    PSMonsterInfo* monster(EGameMonsterType type) const { return record(type); }
    // Every record back to its full count (when the game screen closes).
    void Reset();
};

/*
 * Refills the hit counts, skipping slots that Initialize has not filled.
 */
#include "PSData/PSMonsterList.h"

void PSMonsterList::Reset() {
    for (auto& record : records_) {
        if (record) {
            record->Reset();
        }
    }
}

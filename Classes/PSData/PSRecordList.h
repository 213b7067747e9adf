// PSRecordList: a fixed list of runtime records, one per type value, each bound to table row type + 1.
// The list holds one reference on every record; slots are empty until Initialize.
// Uses: engine/base (RefPtr, Log).
#pragma once

#include "base/Log.h"
#include "base/RefPtr.h"

#include <array>
#include <cstddef>

template <typename Record, int Count>
class PSRecordList {
public:
    // Creates the record of every type.
    bool Initialize() {
        for (int type = 0; type < Count; ++type) {
            records_[static_cast<std::size_t>(type)] = Record::Create(type + 1);
        }
        return true;
    }
    void Clear() {
        for (auto& record : records_) {
            record.reset();
        }
    }

protected:
    // The record of a type; null, after the assertion, for a type outside the list.
    Record* record(int type) const {
        const bool inRange = type >= 0 && type < Count;
        ENGINE_ASSERT(inRange, "record type out of range");
        if (!inRange) {
            return nullptr;
        }
        return records_[static_cast<std::size_t>(type)].get();
    }

    std::array<engine::RefPtr<Record>, Count> records_;
};

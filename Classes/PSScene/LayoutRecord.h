// LayoutRecord: one queued layout transition of a scene world: which layout, and whether it opens or
// closes.
#pragma once

#include "PSScene/PSLayoutIds.h"

#include <cstdint>

class LayoutRecord {
public:
    LayoutRecord() = default;
    LayoutRecord(ELayoutId id, EHandleType type)
        : id_(id)
        , type_(type) {}

    void set_id(ELayoutId id) { id_ = id; }
    ELayoutId id() const { return id_; }
    void set_type(EHandleType type) { type_ = type; }
    EHandleType type() const { return type_; }

private:
    ELayoutId id_ = kLayoutNone;
    EHandleType type_ = kHandleOpen;
};

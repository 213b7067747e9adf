// PSRoleInfo: the runtime record of one patient, bound to its role table row.
// Uses: PSStaticRoleTbl.
#pragma once

#include "PSData/StaticRole.h"

#include "base/Ref.h"

class PSRoleInfo : public engine::Ref {
public:
    // A record bound to role row `id` (null when the table has no such row); autoreleased.
    static PSRoleInfo* Create(int id);
    bool Init(int id);

    StaticRole* static_role() const { return static_role_; }

private:
    PSRoleInfo() = default;

    // Not owned: the table keeps its rows for the whole run.
    StaticRole* static_role_ = nullptr;
};

/*
 * Creates patient rows and resolves an expression in two steps: to an animation id from the row,
 * then to a name from the shared animation table.
 */
#include "PSData/StaticRole.h"

#include "PSData/PSAniTbl.h"

#include "base/Log.h"

StaticRole* StaticRole::Create() {
    auto* row = new StaticRole();
    row->autorelease();
    return row;
}

int StaticRole::ani_id(ERoleExpression expression) const {
    ENGINE_ASSERT(expression <= kExpressionPhoto3, "role expression above 6");
    // A list too short for the expression is answered quietly with 0, without an assertion.
    if (expression < 0 || expression >= static_cast<int>(ani_ids_.size())) {
        return 0;
    }
    return ani_ids_[static_cast<std::size_t>(expression)];
}

std::string StaticRole::ani_name(ERoleExpression expression) const {
    const PSAni* ani = PSAniTbl::SharedAniTbl()->ani(ani_id(expression));
    return ani ? ani->ani_name() : std::string();
}

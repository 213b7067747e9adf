// StaticRole: one row of the role table, a patient: the carousel pictures, the animation of every
// expression and the tools of the four tool menus.
// Uses: PSGameIds, PSAniTbl, engine/base (Ref).
#pragma once

#include "PSData/PSGameIds.h"

#include "base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class StaticRole : public engine::Ref {
public:
    // A new empty row (id 0); autoreleased.
    static StaticRole* Create();

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& check_img() const { return check_img_; }
    const std::string& uncheck_img() const { return uncheck_img_; }
    const std::vector<std::int32_t>& ani_ids() const { return ani_ids_; }
    const std::vector<std::int32_t>& menu_item1() const { return menu_item1_; }
    const std::vector<std::int32_t>& menu_item2() const { return menu_item2_; }
    const std::vector<std::int32_t>& menu_item3() const { return menu_item3_; }
    const std::vector<std::int32_t>& menu_item4() const { return menu_item4_; }

    // The animation id of an expression; 0 (no animation) when the row's list is shorter. Asserts that
    // the expression is at most 6.
    int ani_id(ERoleExpression expression) const;
    // The movement name of that animation row, or "" when the animation table has no such row.
    std::string ani_name(ERoleExpression expression) const;

private:
    friend class PSStaticRoleTbl;
    StaticRole() = default;

    int id_ = 0;
    std::string name_;
    std::string check_img_;
    std::string uncheck_img_;
    std::vector<std::int32_t> ani_ids_;
    std::vector<std::int32_t> menu_item1_;
    std::vector<std::int32_t> menu_item2_;
    std::vector<std::int32_t> menu_item3_;
    std::vector<std::int32_t> menu_item4_;
};

/*
 * Binds a patient record to its role table row by one lookup through the shared table.
 */
#include "PSData/PSRoleInfo.h"

#include "PSData/PSStaticRoleTbl.h"

PSRoleInfo* PSRoleInfo::Create(int id) {
    auto* info = new PSRoleInfo();
    info->Init(id);
    info->autorelease();
    return info;
}

bool PSRoleInfo::Init(int id) {
    static_role_ = PSStaticRoleTbl::SharedStaticRoleTbl()->static_role(id);
    return true;
}

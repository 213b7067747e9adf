/*
 * Binds a tool record to its item table row by one lookup through the shared table.
 */
#include "PSData/PSItemInfo.h"

#include "PSData/PSStaticItemTbl.h"

PSItemInfo* PSItemInfo::Create(int id) {
    auto* info = new PSItemInfo();
    info->Init(id);
    info->autorelease();
    return info;
}

bool PSItemInfo::Init(int id) {
    static_item_ = PSStaticItemTbl::SharedStaticItemTbl()->static_item(id);
    return true;
}

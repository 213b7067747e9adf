/*
 * Brings up the play data in a fixed order, tables first, and later releases the three record
 * lists.
 */
#include "PSData/PSUserInfo.h"

#include "PSData/PSConfigManager.h"
#include "PSData/PSRuntimeInfo.h"

PSUserInfo* PSUserInfo::SharedUserInfo() {
    return engine::Singleton<PSUserInfo>::instance();
}

bool PSUserInfo::Initialize() {
    if (!PSConfigManager::SharedConfigManager()->LoadGame()) {
        return false;
    }
    PSRuntimeInfo::SharedRuntimeInfo()->Initialize();
    role_list_.Initialize();
    item_list_.Initialize();
    monster_list_.Initialize();
    return true;
}

void PSUserInfo::Clear() {
    // Clear makes no call to the config manager or the runtime info.
    role_list_.Clear();
    item_list_.Clear();
    monster_list_.Clear();
}

/*
 * Loads the tables in two stages that share the refusal flag of PSCoreFiles: the first reads the
 * configuration and the UI table, the second takes its file names from that configuration and so
 * must run later.
 */
#include "PSData/PSConfigManager.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigTbl.h"
#include "PSData/PSCoreFiles.h"
#include "PSData/PSParticleTbl.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSStaticUITbl.h"

#include "base/Log.h"

PSConfigManager* PSConfigManager::SharedConfigManager() {
    return engine::Singleton<PSConfigManager>::instance();
}

bool PSConfigManager::LoadConfig() {
    // Must precede the first Load, which reads the core mark set here.
    PSCoreFiles::Start();
    PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
    // Load can return true although the file held a fault, such as an empty root array, so the
    // refusal flag is asked too.
    if (!config->Load("data/config.json") || PSCoreFiles::Refused()) {
        return false;
    }
    return PSStaticUITbl::SharedStaticUITbl()->Load(config->ui_file()) && !PSCoreFiles::Refused() &&
           PSCoreFiles::CheckLayoutRows();
}

bool PSConfigManager::LoadGame() {
    const PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
    ENGINE_ASSERT(config, "no configuration table");
    // A refused core file ends the run: nothing after it is loaded.
    if (PSCoreFiles::Refused()) {
        return false;
    }
    // Applied to each table in turn, so a refused item table leaves the monster, role and particle
    // files unread.
    const auto loaded = [](bool result) { return result && !PSCoreFiles::Refused(); };
    return loaded(PSAniTbl::SharedAniTbl()->Load(config->ani_file())) &&
           loaded(PSStaticItemTbl::SharedStaticItemTbl()->Load(config->item_file())) &&
           loaded(PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load(config->monster_file())) &&
           loaded(PSStaticRoleTbl::SharedStaticRoleTbl()->Load(config->role_file())) &&
           loaded(PSParticleTbl::SharedParticalTbl()->Load(config->particle_file()));
}

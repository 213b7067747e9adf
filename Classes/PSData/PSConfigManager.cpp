/*
 * Loads the tables in two stages, both taking their file paths from PSConfigTbl. LoadConfig has to
 * succeed before LoadGame runs, because it fills the path strings that LoadGame reads.
 */
#include "PSData/PSConfigManager.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigTbl.h"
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
    PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
    if (!config->Load("data/config.json")) {
        return false;
    }
    return PSStaticUITbl::SharedStaticUITbl()->Load(config->ui_file());
}

bool PSConfigManager::LoadGame() {
    const PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
    ENGINE_ASSERT(config, "no configuration table");
    // Nothing is rolled back on failure: if the item table fails, the animation rows stay loaded
    // and the monster, role and particle tables are not attempted.
    return PSAniTbl::SharedAniTbl()->Load(config->ani_file()) &&
           PSStaticItemTbl::SharedStaticItemTbl()->Load(config->item_file()) &&
           PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load(config->monster_file()) &&
           PSStaticRoleTbl::SharedStaticRoleTbl()->Load(config->role_file()) &&
           PSParticleTbl::SharedParticalTbl()->Load(config->particle_file());
}

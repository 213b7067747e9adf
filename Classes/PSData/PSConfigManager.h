// PSConfigManager: the order in which the tables load: the configuration and the UI table at start-up,
// the game tables in the loading sequence of the logo screen.
// Uses: PSConfigTbl and every row table.
#pragma once

#include "base/Singleton.h"

class PSConfigManager {
public:
    static PSConfigManager* SharedConfigManager();

    // "data/config.json", then the UI table it names, with a row for every layout. False when a core
    // file was refused (PSCoreFiles), which ends the run.
    bool LoadConfig();
    // The animation, item, monster, role and particle tables, in this order, stopping at the first
    // failure or refused core table.
    bool LoadGame();

private:
    friend class engine::Singleton<PSConfigManager>;
    PSConfigManager() = default;
};

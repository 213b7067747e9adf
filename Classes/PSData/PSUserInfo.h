// PSUserInfo: owns the runtime lists of patients, tools and ailments and runs the one-time set-up of
// the play data (game tables, play machines, lists).
// Uses: PSConfigManager, PSRuntimeInfo, the three lists.
#pragma once

#include "PSData/PSItemList.h"
#include "PSData/PSMonsterList.h"
#include "PSData/PSRoleList.h"

#include "base/Singleton.h"

class PSUserInfo {
public:
    static PSUserInfo* SharedUserInfo();

    // Loads the game tables, creates the play machines, then the patient, tool and ailment records.
    // False, before any list or machine is touched, only when the tables fail to load.
    bool Initialize();
    PSRoleList* GetRoleList() { return &role_list_; }
    PSItemList* GetItemList() { return &item_list_; }
    PSMonsterList* GetMonsterList() { return &monster_list_; }
    // Releases every record (application shutdown).
    void Clear();

private:
    friend class engine::Singleton<PSUserInfo>;
    PSUserInfo() = default;

    PSRoleList role_list_;
    PSItemList item_list_;
    PSMonsterList monster_list_;
};

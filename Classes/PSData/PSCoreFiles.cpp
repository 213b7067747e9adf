/*
 * Keeps one refusal flag for the run and turns the first refused core file into an error line and
 * the end of the stage. Start marks the core tables before they load, the loaders ask Refused()
 * between files, and Forget undoes both.
 */
#include "PSData/PSCoreFiles.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigTbl.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSStaticUITbl.h"
#include "PSData/StaticUI.h"
#include "PSScene/PSLayoutIds.h"

#include "base/Log.h"
#include "core/Stage.h"

void PSCoreFiles::Start() {
    refused_ = false;
    MarkCoreTables(true);
}

void PSCoreFiles::Forget() {
    refused_ = false;
    MarkCoreTables(false);
}

void PSCoreFiles::MarkCoreTables(bool core) {
    // The particle table is not in this list, since the game can play without its effects.
    PStaticData* const tables[] = {PSConfigTbl::SharedConfigTbl(),
                                   PSStaticUITbl::SharedStaticUITbl(),
                                   PSAniTbl::SharedAniTbl(),
                                   PSStaticItemTbl::SharedStaticItemTbl(),
                                   PSStaticMonsterTbl::SharedStaticMonsterTbl(),
                                   PSStaticRoleTbl::SharedStaticRoleTbl()};
    for (PStaticData* table : tables) {
        table->set_core(core);
    }
}

void PSCoreFiles::Refuse(const std::string& fault) {
    if (refused_) {
        return;
    }
    // Ending the stage does not unwind the caller, which must still stop by itself, as LoadConfig
    // does by asking Refused().
    refused_ = true;
    ENGINE_LOG_ERROR("%s; the game cannot play without it and stops", fault.c_str());
    engine::Stage::getInstance()->end(kRefusedStatus);
}

bool PSCoreFiles::CheckLayoutRows() {
    const PSStaticUITbl* ui = PSStaticUITbl::SharedStaticUITbl();
    for (int id = kLayoutIdFirst; id <= kLayoutIdLast; ++id) {
        const StaticUI* row = ui->static_ui(static_cast<ELayoutId>(id));
        // A row with an empty file name counts as missing; the first such id ends the check, so
        // the error names one layout only.
        if (!row || row->file().empty()) {
            Refuse(
                engine::stringf("%s: no row naming the layout file of layout %d", ui->source().c_str(), id));
            return false;
        }
    }
    return true;
}

// Fuzz target for the game's table loaders: the same bytes are loaded as every kind of table (config,
// UI, item, monster, role, animation, particle), and every row is read through its accessors. Any input
// must load (Load is true) without a fault, however damaged.
#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigTbl.h"
#include "PSData/PSMonsterInfo.h"
#include "PSData/PSParticleTbl.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSStaticUITbl.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The asset root of the run: one temporary folder holding the current input, removed at exit.
struct InputFolder {
    InputFolder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        // The closing slash matters because the input's file name is appended to this path
        // directly.
        path = pattern + "/";
    }
    ~InputFolder() {
        // The error_code form reports failure instead of throwing, since an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

InputFolder& folder() {
    // Built on the first call, from LLVMFuzzerInitialize, and destroyed at normal exit. An abort
    // skips that destructor, so the folder and the failing input stay on disk.
    static InputFolder instance;
    return instance;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void readItems() {
    for (const auto& [id, item] : PSStaticItemTbl::SharedStaticItemTbl()->static_items()) {
        // The bound is inclusive, so the last index read is one past the end; an item without
        // targets is still asked for index 0.
        for (int i = 0; i <= item->target_size(); ++i) {
            item->target_cls_id(i);
        }
        for (int type = 0; type <= kItemSoundTrigger; ++type) {
            item->sound_id(static_cast<EItemSoundType>(type));
        }
        for (int type = 0; type <= kItemAniRelease; ++type) {
            item->ani_id(static_cast<EItemAniType>(type));
        }
        // An index equal to the size is one past the last event, which the accessor has to
        // survive.
        item->fsm_event(item->fsm_events_size());
        item->ExistEventId(kItemEventShakeDevice);
    }
}

void readMonsters() {
    for (const auto& [id, monster] : PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monsters()) {
        for (int index = 0; index <= kParmLinkedMonster; ++index) {
            auto parm = static_cast<EGameProcessParmIndex>(index);
            // The hit parameter is read only once the row says it exists, while the action
            // parameter is read without asking.
            if (monster->hit_process_parm_exist(parm)) {
                monster->hit_process_parm(parm);
            }
            monster->action_process_parm(parm);
        }
        monster->fsm_event(0);
        // The hit count of the runtime record stays between 0 and the row's count.
        PSMonsterInfo* info = PSMonsterInfo::Create(id);
        // A damaged row can hold a negative count, for which no range exists, so both checks then
        // pass through full < 0. With a count of 0 they allow only 0. Recovering twice after one
        // trigger pushes the count against its limit.
        const std::int32_t full = monster->trigger_num();
        info->TriggerOnce();
        info->RecoverOnce();
        info->RecoverOnce();
        check(info->trigger_count() >= 0 || full < 0);
        check(info->trigger_count() <= full || full < 0);
    }
}

void readRoles() {
    for (const auto& [id, role] : PSStaticRoleTbl::SharedStaticRoleTbl()->static_roles()) {
        // Goes one past kExpressionPhoto3 to read an expression outside the named ones.
        for (int expression = 0; expression <= kExpressionPhoto3 + 1; ++expression) {
            role->ani_name(static_cast<ERoleExpression>(expression));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    engine::Files::getInstance()->setAssetRoot(folder().path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The enclosing block closes the stream, and so flushes it, before a loader opens the
        // file. Truncation keeps the tail of a longer earlier input out of a shorter one.
        std::ofstream out(folder().path + "input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Objects autoreleased during the run go when it returns, so they do not pile up over many
    // inputs.
    engine::AutoreleasePool pool;
    // The tables are shared for the whole process; without clearing these six, rows of the
    // previous input would mix with the new ones.
    PSStaticUITbl::SharedStaticUITbl()->Clear();
    PSAniTbl::SharedAniTbl()->Clear();
    PSStaticItemTbl::SharedStaticItemTbl()->Clear();
    PSStaticMonsterTbl::SharedStaticMonsterTbl()->Clear();
    PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
    PSParticleTbl::SharedParticalTbl()->Clear();

    check(PSConfigTbl::SharedConfigTbl()->Load("input.json"));
    check(PSStaticUITbl::SharedStaticUITbl()->Load("input.json"));
    check(PSAniTbl::SharedAniTbl()->Load("input.json"));
    check(PSStaticItemTbl::SharedStaticItemTbl()->Load("input.json"));
    check(PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load("input.json"));
    check(PSStaticRoleTbl::SharedStaticRoleTbl()->Load("input.json"));
    check(PSParticleTbl::SharedParticalTbl()->Load("input.json"));
    readItems();
    readMonsters();
    readRoles();
    // Asked for whether or not the input held a matching row.
    PSParticleTbl::SharedParticalTbl()->particle(EParticleType{0});
    return 0;
}

// Fuzz target for the game's table loaders: the same bytes are loaded as every kind of table (config,
// UI, item, monster, role, animation, particle), and every row is read through its accessors. Any input
// loads (Load is true) without a fault, and the oracle, which reads the same bytes with RapidJSON on its
// own, checks what was loaded: either every row is well formed (stored under the id its object gives,
// with the strings the object holds, and each mistyped or missing member named on a line with the file,
// the row and the key) or left out with a line naming it, or the table is empty and a line names the
// file.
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
#include "system/Files.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "input.json";
const std::string kSource = "table \"input.json\"";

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

std::set<std::string>& errorLines() {
    static std::set<std::string> lines;
    return lines;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Whether an error line starts with `prefix`.
bool logged(const std::string& prefix) {
    auto it = errorLines().lower_bound(prefix);
    return it != errorLines().end() && it->compare(0, prefix.size(), prefix) == 0;
}

// How the loaders read a member, by kind.
enum class Kind : int {
    Integer = 0, // a whole JSON number within 32 bits
    Text = 1,    // a string
    Name = 2,    // a non-empty string
};

struct Member {
    const char* key;
    Kind kind;
    bool required;
};

// What a loaded row holds of the members the oracle compares: the id and the strings, in member order.
using LoadedRows = std::map<int, std::vector<std::string>>;

struct TableKind {
    std::function<bool()> load;
    std::function<LoadedRows()> rows;
    // The id member first, then every member the loader reads; `compared` of them are strings the row
    // gives back (the first ones after the id).
    std::vector<Member> members;
    std::size_t compared;
};

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool wellTyped(const rapidjson::Value& value, Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return value.IsInt64() && value.GetInt64() >= INT32_MIN && value.GetInt64() <= INT32_MAX;
    case Kind::Text:
        return value.IsString();
    case Kind::Name:
        return value.IsString() && value.GetStringLength() > 0;
    }
    return false;
}

// 1. Every member read is sound, or a line names the file, the row and the key.
void checkFaultsNamed(const rapidjson::Value& row, unsigned index, const std::vector<Member>& members) {
    for (const Member& m : members) {
        const std::string prefix = kSource + ": row " + std::to_string(index) + ": \"" + m.key + "\" ";
        const rapidjson::Value* value = member(row, m.key);
        if (!value) {
            check(!m.required || logged(prefix + "is missing"));
        } else if (!wellTyped(*value, m.kind)) {
            check(logged(prefix));
        }
    }
}

// 2. The rows are those of the file: each id of an object, holding the last such object's strings.
void checkRows(const rapidjson::Document& input, const TableKind& table) {
    const LoadedRows loaded = table.rows();
    if (!input.IsArray()) {
        check(loaded.empty());
        return;
    }
    LoadedRows expected;
    unsigned index = 0;
    for (const rapidjson::Value& row : input.GetArray()) {
        // A row whose numbers the play cannot take is left out, and a line says so.
        const bool leftOut = logged(kSource + ": row " + std::to_string(index) + " (id ");
        if (row.IsObject() && !leftOut) {
            checkFaultsNamed(row, index, table.members);
            const rapidjson::Value* id = member(row, table.members[0].key);
            const int key = id && wellTyped(*id, Kind::Integer) ? static_cast<int>(id->GetInt64()) : 0;
            std::vector<std::string>& strings = expected[key];
            strings.clear();
            for (std::size_t i = 1; i <= table.compared; ++i) {
                const rapidjson::Value* value = member(row, table.members[i].key);
                const bool sound = value && wellTyped(*value, table.members[i].kind);
                strings.emplace_back(sound ? std::string(value->GetString(), value->GetStringLength()) : "");
            }
        }
        ++index;
    }
    check(loaded == expected);
}

std::vector<std::string> configPaths() {
    const PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
    return {config->ani_file(),     config->role_file(), config->item_file(),
            config->monster_file(), config->ui_file(),   config->particle_file()};
}

// The configuration takes its paths from the first object, or keeps the paths it had and a line says why.
void checkConfig(const rapidjson::Document& input, const std::vector<std::string>& before) {
    const std::vector<std::string> paths = configPaths();
    const char* keys[] = {"Ani", "StaticRole", "StaticItem", "StaticMonster", "StaticUI", "Particle"};
    if (input.HasParseError() || !input.IsArray() || input.Empty() || !input[0].IsObject()) {
        check(logged(kSource) && paths == before);
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string prefix = kSource + ": the first element: \"" + keys[i] + "\" ";
        const rapidjson::Value* value = member(input[0], keys[i]);
        check(value || logged(prefix + "is missing"));
        check(!value || value->IsString() || logged(prefix));
        const bool sound = value && value->IsString();
        check(paths[i] == (sound ? std::string(value->GetString(), value->GetStringLength()) : ""));
    }
}

template <typename Rows, typename Strings>
LoadedRows rowsOf(const Rows& rows, Strings strings) {
    LoadedRows out;
    for (const auto& [id, row] : rows) {
        out[id] = strings(*row);
    }
    return out;
}

const std::vector<TableKind>& tableKinds() {
    static const std::vector<TableKind> kinds = {
        {[] { return PSStaticUITbl::SharedStaticUITbl()->Load(kFile); },
         [] {
             return rowsOf(PSStaticUITbl::SharedStaticUITbl()->static_ui_tbl(), [](const StaticUI& r) {
                 return std::vector<std::string>{r.name(), r.file(), r.background_file()};
             });
         },
         {{"ID", Kind::Integer, true},
          {"Name", Kind::Text, false},
          {"File", Kind::Text, true},
          {"BackgroundFlie", Kind::Text, false}},
         3},
        {[] { return PSAniTbl::SharedAniTbl()->Load(kFile); },
         [] {
             return rowsOf(PSAniTbl::SharedAniTbl()->anis(), [](const PSAni& r) {
                 return std::vector<std::string>{r.name(), r.file_path(), r.file_name(), r.ani_name()};
             });
         },
         {{"AniID", Kind::Integer, true},
          {"Name", Kind::Text, false},
          {"AniFilePath", Kind::Text, true},
          {"AniFileName", Kind::Text, false},
          {"AniName", Kind::Text, true}},
         4},
        {[] { return PSStaticItemTbl::SharedStaticItemTbl()->Load(kFile); },
         [] {
             return rowsOf(PSStaticItemTbl::SharedStaticItemTbl()->static_items(), [](const StaticItem& r) {
                 return std::vector<std::string>{r.name(), r.tips()};
             });
         },
         {{"ClassID", Kind::Integer, true},
          {"Name", Kind::Text, false},
          {"Tips", Kind::Text, false},
          {"Target", Kind::Text, false},
          {"ConfigPos", Kind::Text, false},
          {"Trigger", Kind::Text, false},
          {"MoveRange", Kind::Text, false},
          {"TipsPos", Kind::Text, false},
          {"AniID", Kind::Text, false},
          {"SoundID", Kind::Text, false},
          {"RoleAniType", Kind::Integer, false},
          {"HitProcessID", Kind::Integer, false},
          {"HitProcessParm", Kind::Text, false},
          {"HandleEvents", Kind::Text, false}},
         2},
        {[] { return PSStaticMonsterTbl::SharedStaticMonsterTbl()->Load(kFile); },
         [] {
             return rowsOf(PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monsters(),
                           [](const StaticMonster& r) { return std::vector<std::string>{r.name()}; });
         },
         {{"ClassID", Kind::Integer, true},
          {"Name", Kind::Text, false},
          {"ActionProcessID", Kind::Integer, false},
          {"ActionProcessParm", Kind::Text, false},
          {"HandleEvents", Kind::Text, false},
          {"AniID", Kind::Text, false},
          {"HitProcessParm", Kind::Text, false}},
         1},
        {[] { return PSStaticRoleTbl::SharedStaticRoleTbl()->Load(kFile); },
         [] {
             return rowsOf(PSStaticRoleTbl::SharedStaticRoleTbl()->static_roles(), [](const StaticRole& r) {
                 return std::vector<std::string>{r.name(), r.check_img(), r.uncheck_img()};
             });
         },
         {{"ID", Kind::Integer, true},
          {"Name", Kind::Text, false},
          {"checkImg", Kind::Name, true},
          {"uncheckImg", Kind::Name, true},
          {"Ani", Kind::Text, false},
          {"menuItem1", Kind::Text, false},
          {"menuItem2", Kind::Text, false},
          {"menuItem3", Kind::Text, false},
          {"menuItem4", Kind::Text, false}},
         3},
        {[] { return PSParticleTbl::SharedParticalTbl()->Load(kFile); },
         [] {
             return rowsOf(PSParticleTbl::SharedParticalTbl()->particles(), [](const PSParticle& r) {
                 return std::vector<std::string>{r.name(), r.res_file_path()};
             });
         },
         {{"ID", Kind::Integer, true}, {"Name", Kind::Text, false}, {"ResFilePath", Kind::Text, true}},
         2},
    };
    return kinds;
}

bool anyObject(const rapidjson::Document& input) {
    if (input.HasParseError() || !input.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& row : input.GetArray()) {
        if (row.IsObject()) {
            return true;
        }
    }
    return false;
}

// The accessors of every row answer within their lists, whatever the row holds.
void readAccessors() {
    for (const auto& [id, item] : PSStaticItemTbl::SharedStaticItemTbl()->static_items()) {
        for (int i = 0; i <= item->target_size(); ++i) {
            item->target_cls_id(i);
        }
        for (int type = 0; type <= kItemSoundTrigger; ++type) {
            item->sound_id(static_cast<EItemSoundType>(type));
        }
        for (int type = 0; type <= kItemAniRelease; ++type) {
            item->ani_id(static_cast<EItemAniType>(type));
        }
        item->fsm_event(item->fsm_events_size());
        item->ExistEventId(kItemEventShakeDevice);
        // Places and areas from the file stay within the bound of design coordinates.
        const float limit = PStaticData::kMaxCoordinate;
        for (float value : {item->config_pos().x, item->config_pos().y, item->tips_pos().x,
                            item->tips_pos().y, item->trigger_rect().origin.x, item->trigger_rect().origin.y,
                            item->trigger_rect().size.width, item->trigger_rect().size.height}) {
            check(value >= -limit && value <= limit);
        }
    }
    for (const auto& [id, monster] : PSStaticMonsterTbl::SharedStaticMonsterTbl()->static_monsters()) {
        for (int index = 0; index <= kParmLinkedMonster; ++index) {
            auto parm = static_cast<EGameProcessParmIndex>(index);
            if (monster->hit_process_parm_exist(parm)) {
                monster->hit_process_parm(parm);
            }
            monster->action_process_parm(parm);
        }
        monster->fsm_event(0);
        if (monster->hit_process_parm_exist(kParmLinkedMonster)) {
            monster->linked_monster_type();
        }
        // The hit count of the runtime record stays between 0 and the row's count.
        PSMonsterInfo* info = PSMonsterInfo::Create(id);
        const std::int32_t full = monster->trigger_num();
        info->TriggerOnce();
        info->RecoverOnce();
        info->RecoverOnce();
        check(info->trigger_count() >= 0 || full < 0);
        check(info->trigger_count() <= full || full < 0);
    }
    for (const auto& [id, role] : PSStaticRoleTbl::SharedStaticRoleTbl()->static_roles()) {
        for (int expression = 0; expression <= kExpressionPhoto3 + 1; ++expression) {
            role->ani_name(static_cast<ERoleExpression>(expression));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) {
            errorLines().insert(line);
        }
    });
    engine::Files::getInstance()->setAssetRoot(folder().path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder().path + kFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rapidjson::Document input;
    input.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool pool;

    errorLines().clear();
    const std::vector<std::string> before = configPaths();
    check(PSConfigTbl::SharedConfigTbl()->Load(kFile));
    checkConfig(input, before);
    PSStaticUITbl::SharedStaticUITbl()->Clear();
    PSAniTbl::SharedAniTbl()->Clear();
    PSStaticItemTbl::SharedStaticItemTbl()->Clear();
    PSStaticMonsterTbl::SharedStaticMonsterTbl()->Clear();
    PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
    PSParticleTbl::SharedParticalTbl()->Clear();
    for (const TableKind& table : tableKinds()) {
        errorLines().clear();
        check(table.load());
        if (table.rows().empty() && !anyObject(input)) {
            // Nothing to take from the file, and a line says so.
            check(logged(kSource));
        } else {
            check(!input.HasParseError());
            checkRows(input, table);
        }
    }
    readAccessors();
    PSParticleTbl::SharedParticalTbl()->particle(EParticleType{0});
    return 0;
}

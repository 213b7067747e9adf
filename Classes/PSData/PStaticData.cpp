#include "PSData/PStaticData.h"

#include "PSData/Utils.h"

#include "base/Log.h"
#include "platform/Files.h"

#include <rapidjson/error/en.h>

bool PStaticData::ParseJson(const std::string& path) {
    path_ = path;
    rapidjson::Document fresh;
    document_.Swap(fresh);
    auto* files = engine::Files::getInstance();
    if (!files->exists(path)) {
        ENGINE_LOG_ERROR("table \"%s\": file not found", path.c_str());
        return true;
    }
    const std::string text = files->readText(path);
    // Iterative parsing gives the same document as the default flags, without recursing once per level
    // of nesting, so that a deeply nested file cannot overflow the stack.
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (parsed.HasParseError()) {
        ENGINE_LOG_ERROR("table \"%s\": malformed JSON at offset %zu: %s", path.c_str(),
                         parsed.GetErrorOffset(), rapidjson::GetParseError_En(parsed.GetParseError()));
        return true;
    }
    document_.Swap(parsed);
    return true;
}

void PStaticData::ForEachRow(const std::function<void(const rapidjson::Value& row)>& row) const {
    if (!document_.IsArray()) {
        return;
    }
    rapidjson::SizeType index = 0;
    for (const rapidjson::Value& element : document_.GetArray()) {
        if (element.IsObject()) {
            row(element);
        } else {
            ENGINE_LOG_ERROR("table \"%s\": row %u is not an object, skipped", path_.c_str(), index);
        }
        ++index;
    }
}

const rapidjson::Value* PStaticData::Member(const rapidjson::Value& row, const char* key) {
    if (!row.IsObject()) {
        return nullptr;
    }
    auto it = row.FindMember(key);
    return it == row.MemberEnd() ? nullptr : &it->value;
}

std::int32_t PStaticData::ReadInt(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = Member(row, key);
    return value && value->IsInt() ? value->GetInt() : 0;
}

std::string PStaticData::ReadString(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = Member(row, key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string();
}

std::vector<std::int32_t> PStaticData::ReadIntList(const rapidjson::Value& row, const char* key) {
    return Utils::SplitStringToInt(ReadString(row, key), ",");
}

std::vector<float> PStaticData::ReadFloatList(const rapidjson::Value& row, const char* key) {
    return Utils::SplitStringToFloat(ReadString(row, key), ",");
}

engine::Vec2 PStaticData::ReadPoint(const rapidjson::Value& row, const char* key) {
    return Utils::ParsePoint(ReadString(row, key));
}

engine::Rect PStaticData::ReadRect(const rapidjson::Value& row, const char* key) {
    return Utils::ParseRect(ReadString(row, key));
}

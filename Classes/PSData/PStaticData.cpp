#include "PSData/PStaticData.h"

#include "PSData/Utils.h"

#include "base/Log.h"
#include "system/Files.h"

#include <rapidjson/error/en.h>

#include <cstdint>

bool PStaticData::ParseJson(const std::string& path) {
    source_ = "table \"" + path + "\"";
    parsed_ = false;
    field_fault_.clear();
    rapidjson::Document fresh;
    document_.Swap(fresh);
    auto* files = engine::Files::getInstance();
    if (path.empty()) {
        // A configuration without this table's key (logged there) names no file.
        ENGINE_LOG_ERROR("table \"\": no file name given, no rows read");
        return true;
    }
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
    parsed_ = true;
    return true;
}

void PStaticData::ForEachRow(const std::function<void(const Row& row)>& row) const {
    if (!parsed_) {
        return;
    }
    if (!document_.IsArray()) {
        ENGINE_LOG_ERROR("%s: the top level is not an array, no rows read", source_.c_str());
        return;
    }
    static const std::string kNoBase;
    rapidjson::SizeType index = 0;
    bool any = false;
    for (const rapidjson::Value& element : document_.GetArray()) {
        if (element.IsObject()) {
            any = true;
            row(Row(element, engine::FieldPlace(kNoBase, "row", index)));
        } else {
            ENGINE_LOG_ERROR("%s: row %u is not an object, skipped", source_.c_str(), index);
        }
        ++index;
    }
    if (!any) {
        ENGINE_LOG_ERROR("%s: no rows", source_.c_str());
    }
}

void PStaticData::Report(const engine::FieldReader& read) {
    if (read.ok()) {
        return;
    }
    if (field_fault_.empty()) {
        field_fault_ = read.fault();
    }
    ENGINE_LOG_ERROR("%s", read.fault().c_str());
}

bool PStaticData::Require(const Row& row, const char* key) {
    engine::FieldReader read = MemberReader();
    const bool present = read.require(row, key);
    Report(read);
    return present;
}

std::int32_t PStaticData::ReadInt(const Row& row, const char* key) {
    engine::FieldReader read = MemberReader();
    const std::int32_t value = read.integer(row, key, 0, INT32_MIN, INT32_MAX);
    Report(read);
    return value;
}

std::string PStaticData::ReadString(const Row& row, const char* key) {
    engine::FieldReader read = MemberReader();
    std::string value = read.text(row, key);
    Report(read);
    return value;
}

std::string PStaticData::ReadName(const Row& row, const char* key) {
    engine::FieldReader read = MemberReader();
    std::string value = read.require(row, key) ? read.name(row, key) : std::string();
    Report(read);
    return value;
}

std::vector<std::int32_t> PStaticData::ReadIntList(const Row& row, const char* key) {
    return Utils::SplitStringToInt(ReadString(row, key), ",");
}

std::vector<float> PStaticData::ReadFloatList(const Row& row, const char* key) {
    return Utils::SplitStringToFloat(ReadString(row, key), ",");
}

void PStaticData::Bound(const Row& row, const char* key, float* values, std::size_t count) {
    engine::FieldReader read = MemberReader();
    if (!read.bound(row.place(), key, values, count, -kMaxCoordinate, kMaxCoordinate)) {
        ENGINE_LOG_WARN("%s", read.notes().front().c_str());
    }
}

engine::Vec2 PStaticData::ReadPoint(const Row& row, const char* key) {
    const engine::Vec2 point = Utils::ParsePoint(ReadString(row, key));
    float values[2] = {point.x, point.y};
    Bound(row, key, values, 2);
    return {values[0], values[1]};
}

engine::Rect PStaticData::ReadRect(const Row& row, const char* key) {
    const engine::Rect rect = Utils::ParseRect(ReadString(row, key));
    float values[4] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    Bound(row, key, values, 4);
    return {values[0], values[1], values[2], values[3]};
}

/*
 * Parses a table file into a document kept by the object, then walks its root array and hands each
 * object to a derived loader. The loader reads members through the Read helpers, which share one
 * field reader and so one fault record per file. Lists, points and rectangles are read as text
 * first and then split by Utils.
 */
#include "PSData/PStaticData.h"

#include "PSData/Utils.h"

#include "base/Log.h"
#include "platform/Files.h"

#include <rapidjson/error/en.h>

#include <cstdint>

bool PStaticData::ParseJson(const std::string& path) {
    path_ = path;
    // A new reader per file drops the fault of the previous file and puts this path into later
    // fault texts.
    fields_ = engine::FieldReader("table \"" + path + "\"", engine::FieldReader::AfterFault::Read);
    rapidjson::Document fresh;
    // Emptying the document first means the early returns below leave no rows of the previous file
    // to be loaded again.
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
    // Reached only after a complete parse, so a half-read document never becomes visible to
    // ForEachRow.
    document_.Swap(parsed);
    return true;
}

void PStaticData::ForEachRow(const std::function<void(const Row& row)>& row) const {
    if (!document_.IsArray()) {
        return;
    }
    static const std::string kNoBase;
    rapidjson::SizeType index = 0;
    for (const rapidjson::Value& element : document_.GetArray()) {
        if (element.IsObject()) {
            row(Row(element, engine::FieldPlace(kNoBase, "row", index)));
        } else {
            ENGINE_LOG_ERROR("table \"%s\": row %u is not an object, skipped", path_.c_str(), index);
        }
        // Skipped elements count too, so a reported row is the zero-based array position: in [{},
        // 5, {}] the last object is row 2.
        ++index;
    }
}

std::int32_t PStaticData::ReadInt(const Row& row, const char* key) {
    return fields_.integer(row, key, 0, INT32_MIN, INT32_MAX);
}

std::string PStaticData::ReadString(const Row& row, const char* key) {
    return fields_.text(row, key);
}

std::vector<std::int32_t> PStaticData::ReadIntList(const Row& row, const char* key) {
    // The member is a string, not a JSON array: "{3,5}" gives 3 and 5.
    return Utils::SplitStringToInt(ReadString(row, key), ",");
}

std::vector<float> PStaticData::ReadFloatList(const Row& row, const char* key) {
    return Utils::SplitStringToFloat(ReadString(row, key), ",");
}

engine::Vec2 PStaticData::ReadPoint(const Row& row, const char* key) {
    return Utils::ParsePoint(ReadString(row, key));
}

engine::Rect PStaticData::ReadRect(const Row& row, const char* key) {
    return Utils::ParseRect(ReadString(row, key));
}

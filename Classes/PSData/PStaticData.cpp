/*
 * Turns one JSON table file into rows and hands them to a loader's callback, reporting bad data
 * without stopping the load. ParseJson has to run first: it resets the state and fills the
 * document that ForEachRow then walks. Inside the callback the loader reads members through the
 * Read helpers, which log faults under the file's source text, and uses the Check helpers to
 * decide whether to drop the row. The core flag must be set before ParseJson, because that call
 * may already report through Fault.
 */
#include "PSData/PStaticData.h"

#include "PSData/PSCoreFiles.h"
#include "PSData/Utils.h"

#include "base/Log.h"
#include "system/Files.h"

#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdint>

bool PStaticData::ParseJson(const std::string& path) {
    source_ = "table \"" + path + "\"";
    parsed_ = false;
    field_fault_.clear();
    // The old document is swapped out before any early return, so a failed load cannot leave the
    // previous file's rows behind.
    rapidjson::Document fresh;
    document_.Swap(fresh);
    auto* files = engine::Files::getInstance();
    if (path.empty()) {
        // A configuration without this table's key (logged there) names no file.
        Fault("table \"\": no file name given, no rows read");
        return true;
    }
    if (!files->exists(path)) {
        Fault(source_ + ": file not found");
        return true;
    }
    std::string text;
    std::string failure;
    if (!files->readFile(path, text, &failure)) {
        Fault(source_ + ": " + failure);
        return true;
    }
    // Iterative parsing gives the same document as the default flags, without recursing once per level
    // of nesting, so that a deeply nested file cannot overflow the stack.
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (parsed.HasParseError()) {
        Fault(engine::stringf("%s: malformed JSON at offset %zu: %s", source_.c_str(),
                              parsed.GetErrorOffset(), rapidjson::GetParseError_En(parsed.GetParseError())));
        return true;
    }
    // Parsing goes into a local document and is swapped in only on success, so a half-read file
    // never becomes visible and parsed_ is true only for a complete one.
    document_.Swap(parsed);
    parsed_ = true;
    return true;
}

void PStaticData::ForEachRow(const std::function<void(const Row& row)>& row) const {
    // Silent because ParseJson has already reported why there is nothing to read.
    if (!parsed_) {
        return;
    }
    if (!document_.IsArray()) {
        Fault(source_ + ": the top level is not an array, no rows read");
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
        // Skipped elements are counted too, so a logged row number is the position in the array:
        // in [{}, 5, {}] the objects are rows 0 and 2.
        ++index;
    }
    if (!any) {
        Fault(source_ + ": no rows");
    }
}

void PStaticData::Fault(const std::string& line) const {
    if (core_) {
        PSCoreFiles::Refuse(line);
    } else {
        ENGINE_LOG_ERROR("%s", line.c_str());
    }
}

void PStaticData::Report(const engine::FieldReader& read) {
    if (read.ok()) {
        return;
    }
    // Only the first fault since ParseJson is kept, across all rows; later ones are just logged.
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
    // The bounds are the whole 32-bit range, so this read sets no limit of its own; a loader that
    // needs a narrower one calls CheckRange.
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
    // The name is read only once the member is known to exist, so a missing one is reported by the
    // require step alone.
    std::string value = read.require(row, key) ? read.name(row, key) : std::string();
    Report(read);
    return value;
}

std::vector<std::int32_t> PStaticData::ReadIntList(const Row& row, const char* key) {
    // The list is a single string member such as "{4,x,6}", which gives 4, 0, 6 without a logged
    // fault; an absent member reads as an empty string and so as an empty list.
    return Utils::SplitStringToInt(ReadString(row, key), ",");
}

std::vector<float> PStaticData::ReadFloatList(const Row& row, const char* key) {
    return Utils::SplitStringToFloat(ReadString(row, key), ",");
}

void PStaticData::Bound(const Row& row, const char* key, float* values, std::size_t count) {
    engine::FieldReader read = MemberReader();
    if (!read.bound(row.place(), key, values, count, -kMaxCoordinate, kMaxCoordinate)) {
        // A clamped number is a warning and bypasses Report, so it does not show up in
        // field_fault().
        ENGINE_LOG_WARN("%s", read.notes().front().c_str());
    }
}

bool PStaticData::CheckRange(const Row& row, int id, const char* key, double value, double low, double high) {
    // Both ends are inclusive, and NaN fails the comparisons, so it is rejected as well.
    if (value >= low && value <= high) {
        return true;
    }
    LeaveOut(row, id, engine::stringf("\"%s\" is %g, outside %g to %g", key, value, low, high));
    return false;
}

bool PStaticData::CheckFinite(const Row& row, int id, const char* key, const std::vector<float>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!std::isfinite(values[i])) {
            LeaveOut(row, id,
                     engine::stringf("\"%s\" number %zu is %g, not a finite number", key, i + 1,
                                     static_cast<double>(values[i])));
            return false;
        }
    }
    return true;
}

void PStaticData::LeaveOut(const Row& row, int id, const std::string& why) const {
    // This only logs; skipping the row is up to the caller.
    ENGINE_LOG_ERROR("%s: %s (id %d): %s; the row is left out", source_.c_str(), row.place().text().c_str(),
                     id, why.c_str());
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
    // Width and height get the same limit as the origin: "{20000,5,10,10}" becomes 16384, 5, 10,
    // 10.
    Bound(row, key, values, 4);
    return {values[0], values[1], values[2], values[3]};
}

// PStaticData: the base of every JSON-backed table. It parses one table file into its document and gives
// the loaders checked reads of row members: an absent member, or one of another type, reads as 0, an
// empty string or an empty list.
// Uses: engine/platform (Files), engine/base (Log, Ref), RapidJSON.
#pragma once

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Vec2.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PStaticData : public engine::Ref {
public:
    // Reads the file through the engine's search paths and parses it. A missing, empty or malformed
    // file is logged with its name (and the parse error and its offset) and leaves the document without
    // rows; the result is true all the same, since the game goes on with the rows it has.
    bool ParseJson(const std::string& path);

protected:
    PStaticData() = default;

    const rapidjson::Document& document() const { return document_; }
    // Calls `row` for every object of the root array in order; no call when the root is not an array.
    // An element that is not an object is logged and skipped.
    void ForEachRow(const std::function<void(const rapidjson::Value& row)>& row) const;

    // The first member named exactly `key`, in document order, or null.
    static const rapidjson::Value* Member(const rapidjson::Value& row, const char* key);
    static std::int32_t ReadInt(const rapidjson::Value& row, const char* key);
    static std::string ReadString(const rapidjson::Value& row, const char* key);
    static std::vector<std::int32_t> ReadIntList(const rapidjson::Value& row, const char* key);
    static std::vector<float> ReadFloatList(const rapidjson::Value& row, const char* key);
    static engine::Vec2 ReadPoint(const rapidjson::Value& row, const char* key);
    static engine::Rect ReadRect(const rapidjson::Value& row, const char* key);

private:
    rapidjson::Document document_;
    // The file the document came from, for the log lines of the loaders.
    std::string path_;
};

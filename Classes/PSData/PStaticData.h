// PStaticData: the base of every JSON-backed table. It parses one table file into its document and gives
// the loaders checked reads of row members through one field reader: an absent member, or one of another
// type, reads as 0, an empty string or an empty list, and the first mistyped member is kept, named with
// the file, the row and the key.
// Uses: engine/platform (Files, JsonRecord), engine/base (FieldReader, Log, Ref), RapidJSON.
#pragma once

#include "base/FieldReader.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Vec2.h"
#include "platform/JsonRecord.h"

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

    // The first member of the last file read that had the wrong type ("table "f.json": row 2: "Name" is
    // not a string"), or empty. Not logged: by the tables' rules such a member reads as empty and the row
    // is kept.
    const std::string& field_fault() const { return fields_.fault(); }

protected:
    PStaticData() = default;

    // A row object; members are looked up by exact name, the first in document order winning.
    using Row = engine::JsonRecord;

    const rapidjson::Document& document() const { return document_; }
    // Calls `row` for every object of the root array in order; no call when the root is not an array.
    // An element that is not an object is logged and skipped.
    void ForEachRow(const std::function<void(const Row& row)>& row) const;

    std::int32_t ReadInt(const Row& row, const char* key);
    std::string ReadString(const Row& row, const char* key);
    std::vector<std::int32_t> ReadIntList(const Row& row, const char* key);
    std::vector<float> ReadFloatList(const Row& row, const char* key);
    engine::Vec2 ReadPoint(const Row& row, const char* key);
    engine::Rect ReadRect(const Row& row, const char* key);

private:
    rapidjson::Document document_;
    // The file the document came from, for the log lines of the loaders.
    std::string path_;
    // Every member read goes on after a fault, so that one mistyped member costs only itself.
    engine::FieldReader fields_{std::string(), engine::FieldReader::AfterFault::Read};
};

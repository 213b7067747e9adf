// PStaticData: the base of every JSON-backed table. It parses one table file into its document and gives
// the loaders checked reads of row members through the engine's field reader: an absent member, or one
// of another type, reads as 0, an empty string or an empty list. Every mistyped member, and every
// required member that is missing, is one error line naming the file, the row and the key; the row is
// kept all the same, so that the game goes on with what the file holds. A file that gives no rows is one
// line; for a table the game cannot play without (PSCoreFiles) that line is its refusal.
// Uses: engine/system (Files, JsonRecord), engine/base (FieldReader, Log, Ref), RapidJSON.
#pragma once

#include "base/FieldReader.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Vec2.h"
#include "system/JsonRecord.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PStaticData : public engine::Ref {
public:
    // Bound of the coordinates of points and rectangles in rows, in design points.
    static constexpr float kMaxCoordinate = 16384.0f;

    // Reads the file through the engine's search paths and parses it. A missing, empty or malformed
    // file is logged with its name (and the parse error and its offset) and leaves the document without
    // rows; the result is true all the same, since the game goes on with the rows it has.
    bool ParseJson(const std::string& path);

    // The first fault of a row member in the last file read ("table "f.json": row 2: "Name" is not a
    // string"), or empty. Every such fault is also logged.
    const std::string& field_fault() const { return field_fault_; }

    // A core table (PSCoreFiles) that gives no rows refuses itself instead of logging it.
    void set_core(bool core) { core_ = core; }
    bool core() const { return core_; }
    // "table "path"" of the last file read, the start of every line about it.
    const std::string& source() const { return source_; }

protected:
    PStaticData() = default;

    // A row object; members are looked up by exact name, the first in document order winning.
    using Row = engine::JsonRecord;

    const rapidjson::Document& document() const { return document_; }
    // Whether the last file read was found and parsed (one that was not has been logged).
    bool parsed() const { return parsed_; }
    // A fault that leaves the table without rows: logged, or the refusal of a core table.
    void Fault(const std::string& line) const;
    // Calls `row` for every object of the root array in order. An element that is not an object is logged
    // and skipped; a file that gives no row at all (a root that is not an array, an empty array) is one
    // line naming it, unless reading it already was (missing or malformed).
    void ForEachRow(const std::function<void(const Row& row)>& row) const;
    // Whether the row has the member; a missing one is logged, naming the file, the row and the key.
    bool Require(const Row& row, const char* key);

    std::int32_t ReadInt(const Row& row, const char* key);
    std::string ReadString(const Row& row, const char* key);
    // A string that must be present and not empty (a picture's name): otherwise logged, and empty.
    std::string ReadName(const Row& row, const char* key);
    std::vector<std::int32_t> ReadIntList(const Row& row, const char* key);
    std::vector<float> ReadFloatList(const Row& row, const char* key);
    // A point {x,y} or rectangle {x,y,w,h} of design points; each number beyond ±kMaxCoordinate takes the
    // nearest bound, with one warning naming the file, the row, the key and the bound.
    engine::Vec2 ReadPoint(const Row& row, const char* key);
    engine::Rect ReadRect(const Row& row, const char* key);

    // Checks of the numbers the play depends on. Each is true when the value is sound; otherwise the row
    // is named with the key, the value and what it must be in one line, and the caller leaves the row
    // out (`id` is the row's id, for the line).
    bool CheckRange(const Row& row, int id, const char* key, double value, double low, double high);
    bool CheckFinite(const Row& row, int id, const char* key, const std::vector<float>& values);
    // The one line of a row left out, naming the file, the row, its id and `why`.
    void LeaveOut(const Row& row, int id, const std::string& why) const;

private:
    // Brings `count` numbers read under `key` within ±kMaxCoordinate, logging the note when any was beyond.
    void Bound(const Row& row, const char* key, float* values, std::size_t count);
    // Logs the fault of one member's read, if it found one, and keeps the file's first.
    void Report(const engine::FieldReader& read);
    // A reader for one member, so that every fault is named on its own line.
    engine::FieldReader MemberReader() const { return engine::FieldReader(source_); }

    rapidjson::Document document_;
    // "table "path"" of the file the document came from, the start of every line about the file.
    std::string source_;
    // Whether the file was found and parsed; a file that was not is logged once by ParseJson.
    bool parsed_ = false;
    bool core_ = false;
    std::string field_fault_;
};

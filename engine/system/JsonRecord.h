// JsonRecord: a JSON object (RapidJSON) seen as a FieldRecord, so that loaders of JSON files read their
// fields through FieldReader. JSON's own kinds are kept: only number literals are numbers, and only those
// RapidJSON holds as 64-bit integers are whole. Members are looked up in document order, the first of a
// name winning.
// Uses: base/FieldReader, RapidJSON.
#pragma once

#include "base/FieldReader.h"

#include <rapidjson/document.h>

#include <string_view>

namespace engine {

class JsonRecord final : public FieldRecord {
public:
    // `object` may be any value: one that is not an object has no members. It must outlive the record.
    JsonRecord(const rapidjson::Value& object, FieldPlace place)
        : FieldRecord(place)
        , object_(object) {}

    FieldValue get(std::string_view key) const override;
    // The member itself, for loaders that walk arrays and objects; null when absent.
    const rapidjson::Value* member(std::string_view key) const;
    const rapidjson::Value& json() const { return object_; }

    // How a loader sees one JSON value.
    static FieldValue view(const rapidjson::Value& value);

private:
    const rapidjson::Value& object_;
};

} // namespace engine

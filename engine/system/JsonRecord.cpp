/*
 * Answers field look-ups on a JSON object: get finds the value through member, and view translates
 * RapidJSON's type into a FieldValue kind. A missing member gives a default FieldValue, while a
 * JSON null gives one of kind Null.
 */
#include "system/JsonRecord.h"

namespace engine {

const rapidjson::Value* JsonRecord::member(std::string_view key) const {
    // RapidJSON's FindMember requires an object, so any other value has to be turned away first.
    if (!object_.IsObject()) {
        return nullptr;
    }
    // Borrows the key's characters with an explicit length, since a string_view need not end in a
    // null.
    const rapidjson::Value name(
        rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    auto it = object_.FindMember(name);
    return it == object_.MemberEnd() ? nullptr : &it->value;
}

FieldValue JsonRecord::get(std::string_view key) const {
    const rapidjson::Value* value = member(key);
    return value ? view(*value) : FieldValue();
}

FieldValue JsonRecord::view(const rapidjson::Value& value) {
    FieldValue v;
    switch (value.GetType()) {
    case rapidjson::kNullType:
        v.kind = FieldValue::Kind::Null;
        break;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        v.kind = FieldValue::Kind::Boolean;
        v.boolean = value.GetBool();
        break;
    case rapidjson::kNumberType:
        v.kind = FieldValue::Kind::Number;
        v.numeric = true;
        v.number = value.GetDouble();
        // 3 is whole, but 3.0 is held as a double and is not; nor is an integer above the signed
        // 64-bit range, which keeps only its double.
        v.integral = value.IsInt64();
        v.integer = v.integral ? value.GetInt64() : 0;
        break;
    case rapidjson::kStringType:
        v.kind = FieldValue::Kind::Text;
        v.text = std::string_view(value.GetString(), value.GetStringLength());
        break;
    case rapidjson::kArrayType:
        v.kind = FieldValue::Kind::List;
        break;
    case rapidjson::kObjectType:
        v.kind = FieldValue::Kind::Record;
        break;
    }
    return v;
}

} // namespace engine

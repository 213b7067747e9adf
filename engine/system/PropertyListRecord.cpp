/*
 * Reads dictionary entries as FieldValues, deciding anew from the text whether each holds a
 * number. get looks the entry up and view sets its kind, tries parseNumber on numbers and strings,
 * and lastly marks whole values. parseNumber is stricter than PropertyList::asDouble, which
 * accepts trailing characters.
 */
#include "system/PropertyListRecord.h"

#include "system/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The whole text as a number, blanks after it allowed; false for anything else or a number beyond
// double's range.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    out = std::strtod(begin, &end);
    // An `end` still at `begin` means nothing was converted. "12 " passes, "12px" and "" do not.
    while (end != begin && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) {
        ++end;
    }
    return end != begin && *end == '\0' && errno != ERANGE;
}

} // namespace

FieldValue PropertyListRecord::get(std::string_view key) const {
    const PropertyList* value = dictionary_.find(std::string(key));
    return value ? view(*value) : FieldValue();
}

FieldValue PropertyListRecord::view(const PropertyList& value) {
    FieldValue v;
    switch (value.getType()) {
    case PropertyList::Type::Boolean:
        v.kind = FieldValue::Kind::Boolean;
        v.boolean = value.asBool();
        v.numeric = true;
        v.number = v.boolean ? 1.0 : 0.0;
        break;
    case PropertyList::Type::Integer:
    case PropertyList::Type::Real:
        v.kind = FieldValue::Kind::Number;
        // An integer or real element with bad text keeps the kind Number but is not numeric.
        v.numeric = parseNumber(value.asString(), v.number);
        break;
    case PropertyList::Type::String:
        v.kind = FieldValue::Kind::Text;
        v.text = value.asString();
        v.numeric = parseNumber(value.asString(), v.number);
        break;
    case PropertyList::Type::Array:
        v.kind = FieldValue::Kind::List;
        break;
    case PropertyList::Type::Dictionary:
        v.kind = FieldValue::Kind::Record;
        break;
    }
    // 2^63 is the first double past the 64-bit range.
    constexpr double kIntegerLimit = 9223372036854775808.0;
    // "5.0" is whole and "5.5" is not. The lower bound is included because -2^63 fits in 64 bits;
    // the checks must precede the cast, which is undefined for infinities, NaN and values out of
    // range.
    if (v.numeric && std::isfinite(v.number) && v.number == std::floor(v.number) &&
        v.number >= -kIntegerLimit && v.number < kIntegerLimit) {
        v.integral = true;
        v.integer = static_cast<std::int64_t>(v.number);
    }
    return v;
}

} // namespace engine

/*
 * Turns loosely typed record values into checked C++ values and gathers what went wrong as text.
 * Typed reads fetch through look(), which answers Absent once a fault has stopped reading, so they
 * fall back without a special case. Bad values go to fail(), where the first fault wins and later
 * ones are dropped. Notes are kept apart from the fault and do not affect ok(). Both kinds of
 * message are composed by named().
 */
#include "base/FieldReader.h"

#include "base/Log.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace engine {

std::string FieldPlace::text() const {
    if (!base_) {
        return std::string();
    }
    if (!item_) {
        return *base_;
    }
    return *base_ + (base_->empty() ? "" : " ") + item_ + " " + std::to_string(index_);
}

FieldReader::FieldReader(std::string source, AfterFault after)
    : source_(std::move(source))
    , after_(after) {}

namespace {

// "source: place: problem", the parts that are empty left out.
std::string named(const std::string& source, const FieldPlace& place, std::string_view problem) {
    std::string where = place.text();
    std::string line = source;
    if (!where.empty()) {
        line += (line.empty() ? "" : ": ") + where;
    }
    // With source "a.json", place "root" and problem "bad" the line is "a.json: root: bad";
    // without a place it is "a.json: bad".
    line += (line.empty() ? "" : ": ");
    line += problem;
    return printableText(line);
}

// Numbers in notes: whole ones without a fraction, others as printf's %g writes them.
std::string number(float value) {
    char text[32];
    // %g keeps six significant digits, so 16384.01 is written as 16384.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// "3" for one value, "[3, 4]" for several.
std::string numbers(const float* values, std::size_t count) {
    if (count == 1) {
        return number(values[0]);
    }
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i ? ", " : "") + number(values[i]);
    }
    return text + "]";
}

} // namespace

bool FieldReader::fail(const FieldPlace& place, std::string_view problem) {
    // Later faults are often consequences of the first, which must not be overwritten.
    if (!ok()) {
        return false;
    }
    fault_ = named(source_, place, problem);
    // A fault with no words would read as none.
    if (fault_.empty()) {
        fault_ = "fault";
    }
    return false;
}

bool FieldReader::bound(const FieldPlace& place, std::string_view key, float* values, std::size_t count,
                        float low, float high) {
    bool within = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Comparisons with NaN are false, so NaN counts as outside. With a count of 0 the result
        // is true and no note is made.
        within = within && values[i] >= low && values[i] <= high;
    }
    if (within) {
        return true;
    }
    std::string text = "\"";
    text += key;
    // The original numbers must be written before the loop below overwrites them. For 3 and 200000
    // within -16384 to 16384 the note says "[3, 200000]" here and "[3, 16384]" at its end.
    text += "\" is " + numbers(values, count) + ", outside " + number(low) + " to " + number(high) + "; ";
    for (std::size_t i = 0; i < count; ++i) {
        // Not a number is no place at all: it takes the bound nearest 0.
        const float value = std::isnan(values[i]) ? 0.0f : values[i];
        values[i] = std::min(std::max(value, low), high);
    }
    text += numbers(values, count) + " is used";
    note(place, text);
    return false;
}

void FieldReader::note(const FieldPlace& place, std::string_view text) {
    notes_.push_back(named(source_, place, text));
}

bool FieldReader::fail(const FieldRecord& record, std::string_view key, std::string_view problem) {
    // Checked here as well as in the overload called below, so that no text is built for a fault
    // that would be dropped.
    if (!ok()) {
        return false;
    }
    std::string text = "\"";
    text += key;
    text += "\" ";
    text += problem;
    return fail(record.place(), text);
}

bool FieldReader::has(const FieldRecord& record, std::string_view key) {
    // Only a missing key counts as absent; one written as null is present.
    return record.get(key).kind != FieldValue::Kind::Absent;
}

bool FieldReader::require(const FieldRecord& record, std::string_view key) {
    if (has(record, key)) {
        return true;
    }
    return fail(record, key, "is missing");
}

FieldValue FieldReader::look(const FieldRecord& record, std::string_view key) const {
    // In Read mode the lookup goes on after a fault, though fail() still keeps only the first.
    if (!ok() && after_ == AfterFault::Skip) {
        return FieldValue();
    }
    return record.get(key);
}

FieldValue FieldReader::value(const FieldRecord& record, std::string_view key) const {
    return look(record, key);
}

std::string FieldReader::text(const FieldRecord& record, std::string_view key, std::string fallback) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return fallback;
    }
    // Null is not Absent, so it is a fault here rather than a quiet fallback; the other typed
    // reads treat it likewise unless the record marks it numeric or integral.
    if (v.kind != FieldValue::Kind::Text) {
        fail(record, key, "is not a string");
        return fallback;
    }
    // Copied, because the view lives only as long as the record.
    return std::string(v.text);
}

std::string FieldReader::name(const FieldRecord& record, std::string_view key, std::string fallback) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return fallback;
    }
    if (v.kind != FieldValue::Kind::Text || v.text.empty()) {
        fail(record, key, "is not a non-empty string");
        return fallback;
    }
    return std::string(v.text);
}

bool FieldReader::flag(const FieldRecord& record, std::string_view key, bool fallback) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return fallback;
    }
    // Tests the kind itself, so a number such as 1 is refused.
    if (v.kind != FieldValue::Kind::Boolean) {
        fail(record, key, "is not true or false");
        return fallback;
    }
    return v.boolean;
}

float FieldReader::real(const FieldRecord& record, std::string_view key, float fallback) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return fallback;
    }
    // Tests `numeric` rather than the kind, leaving it to the format which values read as numbers.
    if (!v.numeric) {
        fail(record, key, "is not a number");
        return fallback;
    }
    if (!std::isfinite(v.number)) {
        fail(record, key, "is not a finite number");
        return fallback;
    }
    // Compared as a double before narrowing: 1e39 is finite as a double but too large for a float.
    if (std::fabs(v.number) > std::numeric_limits<float>::max()) {
        fail(record, key, "is out of range");
        return fallback;
    }
    return static_cast<float>(v.number);
}

int FieldReader::integer(const FieldRecord& record, std::string_view key, int fallback, int low, int high) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return fallback;
    }
    if (!v.integral) {
        fail(record, key, "is not a whole number");
        return fallback;
    }
    // The range is checked in 64 bits, before the cast could change the value. `fallback` itself
    // is not checked, so a caller may pass one outside the range to recognise an absent key.
    if (v.integer < low || v.integer > high) {
        char range[96];
        std::snprintf(range, sizeof range, "is %" PRId64 ", not within %d to %d", v.integer, low, high);
        fail(record, key, range);
        return fallback;
    }
    return static_cast<int>(v.integer);
}

bool FieldReader::list(const FieldRecord& record, std::string_view key) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return false;
    }
    // fail() returns false, so a wrong kind and an absent key look alike to the caller; only the
    // wrong kind leaves a fault behind.
    return v.kind == FieldValue::Kind::List || fail(record, key, "is not an array");
}

bool FieldReader::record(const FieldRecord& record, std::string_view key) {
    const FieldValue v = look(record, key);
    if (v.kind == FieldValue::Kind::Absent) {
        return false;
    }
    // As in list(), null is a wrong kind and not an absent key.
    return v.kind == FieldValue::Kind::Record || fail(record, key, "is not an object");
}

} // namespace engine

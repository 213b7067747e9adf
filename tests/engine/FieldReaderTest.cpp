/*
 * Reads named fields out of JSON and property list records and checks both the value returned and
 * the fault text kept by the reader. A bad field does not throw: the read gives its fallback and
 * the reader remembers the first fault, which starts with the reader's own label, then the
 * record's place, then the key. Since that fault affects later reads, the table-driven tests use a
 * new reader for each read they judge.
 */
#include "base/FieldReader.h"
#include "system/JsonRecord.h"
#include "system/PropertyList.h"
#include "system/PropertyListRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace engine;

namespace {

// A parse failure is reported with the JSON text but does not stop the test, since the fatal
// assertions of googletest cannot be used in a function that returns a value.
rapidjson::Document parse(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

} // namespace

// Two readers go over the same record, whose "name" and "size" have the wrong type while "count"
// and "label" are sound. The first uses the default behaviour after a fault, the second is told to
// go on reading.
TEST(FieldReaderTest, TheFirstFaultSticksNamedWithFileAndPlaceAndKey) {
    const rapidjson::Document document = parse(R"({"name": 3, "size": "big", "count": 7, "label": "ok"})");
    const std::string base = "armature \"fig\"";
    const JsonRecord record(document, FieldPlace(base, "bone", 2));

    FieldReader skip("skeleton file a.json");
    EXPECT_EQ(skip.text(record, "name", "kept"), "kept");
    EXPECT_FALSE(skip.ok());
    const std::string first = "skeleton file a.json: armature \"fig\" bone 2: \"name\" is not a string";
    EXPECT_EQ(skip.fault(), first);
    // A later faulty read leaves the fault alone, and once a fault stands every read gives its fallback,
    // even of a sound field.
    EXPECT_EQ(skip.real(record, "size", 1.5f), 1.5f);
    // The count is 7 and lies within 0 to 10, yet the fallback -1 comes back, because the fault
    // from "name" already stands.
    EXPECT_EQ(skip.integer(record, "count", -1, 0, 10), -1);
    EXPECT_EQ(skip.text(record, "label"), "");
    EXPECT_FALSE(skip.require(record, "absent"));
    EXPECT_FALSE(skip.fail(record.place(), "something else"));
    EXPECT_EQ(skip.fault(), first);

    // Reading on after a fault: sound fields still read, the first fault still stands.
    FieldReader read("table \"t.json\"", FieldReader::AfterFault::Read);
    EXPECT_EQ(read.text(record, "name"), "");
    // This fallback has another cause than above: "size" holds text, so the field itself is bad.
    // It adds nothing to the fault, which still names the earlier field.
    EXPECT_EQ(read.real(record, "size", 1.5f), 1.5f);
    EXPECT_EQ(read.integer(record, "count", -1, 0, 10), 7);
    EXPECT_EQ(read.text(record, "label"), "ok");
    EXPECT_EQ(read.fault(), "table \"t.json\": armature \"fig\" bone 2: \"name\" is not a string");
}

TEST(FieldReaderTest, ControlCharactersOfNamesFromTheFileAreWrittenOutInTheFault) {
    // A key holding a NUL cut the logged line short of the fault the reader kept (a fuzzing find), and a
    // line break split it in two.
    rapidjson::Document document;
    // The doubled backslashes leave the escapes for the JSON parser to decode, so the key in the
    // document is five characters long: a, NUL, b, line feed, c.
    document.Parse("{\"a\\u0000b\\nc\": 1}");
    ASSERT_FALSE(document.HasParseError());
    const JsonRecord record(document, FieldPlace());
    FieldReader reader("layout file 'x.json'");
    // The length is given explicitly, as a view built from the bare literal would end at the NUL
    // and look up just "a".
    EXPECT_EQ(reader.text(record, std::string_view("a\0b\nc", 5)), "");
    EXPECT_EQ(reader.fault(), "layout file 'x.json': \"a\\u0000b\\u000ac\" is not a string");
}

// Each row pairs a small document with one read and the fault it should leave. The reads check
// their own return value, and the loop below checks the fault.
TEST(FieldReaderTest, EachReadChecksKindAndRange) {
    using Read = std::function<void(FieldReader&, const FieldRecord&)>;
    struct Case {
        const char* json;
        Read read;
        const char* fault; // empty: the read is sound
    };
    // The fallback -99 lies outside every range used in the table, so a returned fallback cannot
    // pass for a value that was read.
    const auto integer = [](int low, int high, int expected) {
        return [=](FieldReader& f, const FieldRecord& r) {
            EXPECT_EQ(f.integer(r, "v", -99, low, high), expected);
        };
    };
    const auto real = [](float expected) {
        return [=](FieldReader& f, const FieldRecord& r) { EXPECT_EQ(f.real(r, "v", -9.0f), expected); };
    };
    // An absent field is sound and gives the fallback, while null counts as a value of the wrong
    // type. Five billion does not fit a 32-bit int, yet the fault shows it in full rather than
    // wrapped. 1e300 fits a double but not a float, so it is out of range. In JSON 1.0 is not
    // taken as a whole number, unlike in the property lists further down.
    const Case cases[] = {
        {R"({"v": 4})", integer(0, 4, 4), ""},
        {R"({"v": -1})", integer(-1, 4, -1), ""},
        {R"({"v": 5})", integer(0, 4, -99), "\"v\" is 5, not within 0 to 4"},
        {R"({"v": 5000000000})", integer(0, 4, -99), "\"v\" is 5000000000, not within 0 to 4"},
        {R"({"v": 1.0})", integer(0, 4, -99), "\"v\" is not a whole number"},
        {R"({"v": "2"})", integer(0, 4, -99), "\"v\" is not a whole number"},
        {R"({"v": 0.25})", real(0.25f), ""},
        {R"({"v": 3})", real(3.0f), ""},
        {R"({"v": "3"})", real(-9.0f), "\"v\" is not a number"},
        {R"({"v": true})", real(-9.0f), "\"v\" is not a number"},
        {R"({"v": 1e300})", real(-9.0f), "\"v\" is out of range"},
        {R"({})", real(-9.0f), ""},
        {R"({"v": null})", [](FieldReader& f, const FieldRecord& r) { EXPECT_EQ(f.text(r, "v", "x"), "x"); },
         "\"v\" is not a string"},
        {R"({"v": ""})", [](FieldReader& f, const FieldRecord& r) { EXPECT_EQ(f.text(r, "v", "x"), ""); },
         ""},
        {R"({"v": ""})", [](FieldReader& f, const FieldRecord& r) { EXPECT_EQ(f.name(r, "v", "x"), "x"); },
         "\"v\" is not a non-empty string"},
        {R"({"v": 1})", [](FieldReader& f, const FieldRecord& r) { EXPECT_TRUE(f.flag(r, "v", true)); },
         "\"v\" is not true or false"},
        {R"({"v": false})", [](FieldReader& f, const FieldRecord& r) { EXPECT_FALSE(f.flag(r, "v", true)); },
         ""},
        {R"({"v": {}})", [](FieldReader& f, const FieldRecord& r) { EXPECT_FALSE(f.list(r, "v")); },
         "\"v\" is not an array"},
        {R"({"v": []})", [](FieldReader& f, const FieldRecord& r) { EXPECT_FALSE(f.record(r, "v")); },
         "\"v\" is not an object"},
        {R"({"w": []})", [](FieldReader& f, const FieldRecord& r) { EXPECT_FALSE(f.require(r, "v")); },
         "\"v\" is missing"},
        // The first member of a name is the one read.
        {R"({"v": 1, "v": "one"})", integer(0, 4, 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const rapidjson::Document document = parse(c.json);
        const std::string place = "top";
        FieldReader reader("f.json");
        c.read(reader, JsonRecord(document, place));
        // Rows give only the end of the message. For a missing field the full text is: f.json:
        // top: "v" is missing. A row with an empty fault expects no text at all, not even the
        // prefix.
        EXPECT_EQ(reader.fault(), *c.fault ? std::string("f.json: top: ") + c.fault : std::string());
    }
}

// Each value is read once as a real and once as an integer, and the two may differ: 2.0 is good
// for both, 2.5 only as a real. Blanks around a number in text are accepted, but other characters
// after it, as in "3 px", are a fault.
TEST(FieldReaderTest, PropertyListsCountNumberTextAndBooleansAsNumbers) {
    struct Case {
        const char* value;
        std::optional<float> real;  // nothing: a fault
        std::optional<int> integer; // nothing: a fault
    } cases[] = {
        {"<integer>42</integer>", 42.0f, 42},
        {"<real>2.0</real>", 2.0f, 2},
        {"<real>2.5</real>", 2.5f, std::nullopt},
        {"<string> 7\n</string>", 7.0f, 7},
        {"<true/>", 1.0f, 1},
        {"<real>3 px</real>", std::nullopt, std::nullopt},
        {"<real>1e400</real>", std::nullopt, std::nullopt},
        {"<real>nan</real>", std::nullopt, std::nullopt},
        {"<string>up</string>", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::optional<PropertyList> list =
            PropertyList::parse(std::string("<plist><dict><key>v</key>") + c.value + "</dict></plist>", "t");
        // Stops the test here on a failed parse, because the optional is dereferenced on the next
        // line.
        ASSERT_TRUE(list.has_value());
        const PropertyListRecord record(*list, FieldPlace());
        FieldReader reals("t.plist");
        const float real = reals.real(record, "v", -1.0f);
        EXPECT_EQ(reals.ok(), c.real.has_value()) << reals.fault();
        EXPECT_EQ(real, c.real.value_or(-1.0f));
        // A second reader keeps the two results apart. With the first one, a fault in the real
        // read would make this read return its fallback without judging the value.
        FieldReader integers("t.plist");
        const int integer = integers.integer(record, "v", -1, -100, 100);
        EXPECT_EQ(integers.ok(), c.integer.has_value()) << integers.fault();
        // A faulty read must give the fallback -1, which none of the sound rows has as its value.
        EXPECT_EQ(integer, c.integer.value_or(-1));
    }
    // A string that holds a number is still text.
    std::optional<PropertyList> list =
        PropertyList::parse("<plist><dict><key>v</key><string>3</string></dict></plist>", "t");
    ASSERT_TRUE(list.has_value());
    FieldReader reader("t.plist");
    EXPECT_EQ(reader.text(PropertyListRecord(*list, FieldPlace()), "v"), "3");
    EXPECT_TRUE(reader.ok());
}

// FieldReader: reads the typed fields of one loaded file, whatever its format, and keeps the first fault
// it meets, named with the file, the place in the file, the key and what is wrong. A loader reads every
// field through one reader and asks it at the end (or wherever going on makes no sense) whether all was
// sound. Formats come in through FieldRecord, a record of named values that a small adapter per format
// provides (platform/JsonRecord, platform/PropertyListRecord).
// Uses: the C++ standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of a record, as a loader sees it.
struct FieldValue {
    enum class Kind : int {
        Absent = 0,  // the record has no such key
        Null = 1,    // written as null
        Boolean = 2, // true or false
        Number = 3,  // a number literal
        Text = 4,    // a string
        List = 5,    // an array
        Record = 6,  // an object or dictionary
    };
    Kind kind = Kind::Absent;
    bool boolean = false;
    // Whether the value reads as a number under its format's rules (a property list also counts booleans
    // and strings holding nothing but a number), and that number.
    bool numeric = false;
    double number = 0.0;
    // Whether the number is whole and fits 64 bits, as its format counts wholeness, and that integer.
    bool integral = false;
    std::int64_t integer = 0;
    // The characters of a Text value; they live as long as the record.
    std::string_view text;
};

// Where in a file a record sits ("root/children[2]", "armature \"fig\" bone \"arm\" key frame 3"). The
// text is composed only when a fault is reported, so that reading many small records costs no string
// work. It refers to `base`, which must outlive it.
class FieldPlace {
public:
    FieldPlace() = default;
    FieldPlace(const std::string& base) // NOLINT(google-explicit-constructor)
        : base_(&base) {}
    FieldPlace(const std::string& base, const char* item, unsigned index)
        : base_(&base)
        , item_(item)
        , index_(index) {}

    // "base", "base item index" ("item index" when `base` is empty), or empty for the top of the file.
    std::string text() const;

private:
    const std::string* base_ = nullptr;
    const char* item_ = nullptr;
    unsigned index_ = 0;
};

// A record of named values in one file format, with its place in the file.
class FieldRecord {
public:
    // The value under `key` (the first of that name, if a format allows several).
    virtual FieldValue get(std::string_view key) const = 0;
    const FieldPlace& place() const { return place_; }

protected:
    explicit FieldRecord(FieldPlace place)
        : place_(place) {}
    FieldRecord(const FieldRecord&) = default;
    FieldRecord& operator=(const FieldRecord&) = default;
    ~FieldRecord() = default;

private:
    FieldPlace place_;
};

class FieldReader {
public:
    // What reads do once a fault is kept.
    enum class AfterFault : int {
        Skip = 0, // every later read gives its fallback without looking: the loader refuses the file
        Read = 1, // later reads go on as before: each field stands alone and the loader keeps what it can
    };

    // `source` names the file in the fault ("layout file 'a.json'"); empty leaves the naming to the caller.
    explicit FieldReader(std::string source, AfterFault after = AfterFault::Skip);

    bool ok() const { return fault_.empty(); }
    // "source: place: "key" problem" of the first fault (parts that are empty left out), or empty.
    const std::string& fault() const { return fault_; }

    // Keeps the fault unless an earlier one is kept; false, so that a loader can `return f.fail(...)`.
    bool fail(const FieldPlace& place, std::string_view problem);
    bool fail(const FieldRecord& record, std::string_view key, std::string_view problem);

    // Whether the key is present (looked at even after a fault: asking changes nothing).
    static bool has(const FieldRecord& record, std::string_view key);
    // Whether the key is present; a fault ("is missing") when it is not.
    bool require(const FieldRecord& record, std::string_view key);
    // The raw value, for fields whose shape the loader checks itself; Absent once a fault stops reading.
    FieldValue value(const FieldRecord& record, std::string_view key) const;

    // Typed reads. Each gives the field's value, or `fallback` when the key is absent, when its value is
    // faulty (which is then kept as the fault), or once an earlier fault stops reading.
    std::string text(const FieldRecord& record, std::string_view key, std::string fallback = {});
    // Text that must not be empty.
    std::string name(const FieldRecord& record, std::string_view key, std::string fallback = {});
    // true or false.
    bool flag(const FieldRecord& record, std::string_view key, bool fallback = false);
    // A number that is finite as a float.
    float real(const FieldRecord& record, std::string_view key, float fallback = 0.0f);
    // A whole number from `low` to `high`.
    int integer(const FieldRecord& record, std::string_view key, int fallback, int low, int high);
    // Brings `count` numbers read under `key` within `low` to `high`. When any was outside, each is moved
    // to its nearest bound and one note is kept ("place: "key" is 100000, outside -16384 to 16384;
    // 16384 is used"), and the result is false; a value that is not a number takes the bound nearest 0.
    // Out-of-bound values are not faults: the loader builds
    // with the bound and logs the notes once the file is found sound.
    bool bound(const FieldPlace& place, std::string_view key, float* values, std::size_t count, float low,
               float high);
    // Keeps a note that is not a fault (text cut to its length limit), named like a fault.
    void note(const FieldPlace& place, std::string_view text);
    // The notes kept so far, in reading order, each "source: place: what".
    const std::vector<std::string>& notes() const { return notes_; }

    // Whether the value is a list (an array) or a record (an object); other kinds are a fault, and an
    // absent key gives false without one.
    bool list(const FieldRecord& record, std::string_view key);
    bool record(const FieldRecord& record, std::string_view key);

private:
    // The value to convert, or nothing (Absent) when the key is absent or reading has stopped.
    FieldValue look(const FieldRecord& record, std::string_view key) const;

    std::string source_;
    AfterFault after_;
    std::string fault_;
    std::vector<std::string> notes_;
};

} // namespace engine

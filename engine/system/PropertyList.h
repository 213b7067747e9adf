// PropertyList: a value read from an XML property-list file (dictionaries, arrays, strings, integers,
// reals, booleans; dates and data are kept as their text). Sprite sheets and particle emitters use it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PropertyList {
public:
    enum class Type : int {
        String = 0,     // <string>, <date>, <data>
        Integer = 1,    // <integer>
        Real = 2,       // <real>
        Boolean = 3,    // <true/>, <false/>
        Array = 4,      // <array>
        Dictionary = 5, // <dict>
    };

    // Parses property-list XML; nothing (and one log line naming `description` and the fault) when it
    // is not a well-formed property list.
    static std::optional<PropertyList> parse(const std::string& xml, const std::string& description);
    // Reads a file through Files and parses it.
    static std::optional<PropertyList> loadFile(const std::string& name);

    Type getType() const { return type_; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    // The text of a string, or the number or boolean written as text.
    const std::string& asString() const { return text_; }
    double asDouble() const;
    // The number truncated and held to the range of int (0 for text that is no number).
    int asInt() const;
    // Booleans; strings "true"/"YES"/"1" and non-zero numbers count as true.
    bool asBool() const;
    const std::vector<PropertyList>& asArray() const { return items_; }
    const std::map<std::string, PropertyList>& asDictionary() const { return entries_; }
    // The entry of a dictionary, or null when it is missing (or this is no dictionary).
    const PropertyList* find(const std::string& key) const;

private:
    Type type_ = Type::String;
    std::string text_;
    std::vector<PropertyList> items_;
    std::map<std::string, PropertyList> entries_;

    friend class PropertyListReader;
};

} // namespace engine

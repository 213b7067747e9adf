/*
 * Turns property-list XML into a tree of PropertyList values and converts their text to numbers
 * and booleans on request. loadFile finds and reads the file and passes it to parse, which has
 * pugixml build the document and gives the first element under plist to PropertyListReader. The
 * reader recurses through arrays and dictionaries. The first fault is logged by fail and travels
 * up as false, so a caller of parse gets a complete tree or nothing.
 */
#include "system/PropertyList.h"

#include "base/Log.h"
#include "system/Files.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

// Turns the XML tree into values; depth is bounded so that hostile nesting cannot exhaust the stack.
class PropertyListReader {
public:
    explicit PropertyListReader(const std::string& description)
        : description_(description) {}

    // Fills `out` from one element and calls itself for nested values. `out` must be a fresh
    // value, because items are appended to it; after a false return it may be half filled and has
    // to be dropped.
    bool read(const pugi::xml_node& node, PropertyList& out, int depth) {
        // The outermost value has depth 0, so one at depth 64 is still read and one at depth 65
        // fails the whole list.
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            return readDictionary(node, out, depth);
        }
        if (std::strcmp(name, "array") == 0) {
            out.type_ = PropertyList::Type::Array;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) {
                    continue;
                }
                PropertyList item;
                if (!read(child, item, depth + 1)) {
                    return false;
                }
                out.items_.push_back(std::move(item));
            }
            return true;
        }
        // pugixml returns an empty string, not null, for an element without text, so an empty
        // string element is valid. Number text is not checked here either; it is stored as
        // written.
        out.text_ = node.child_value();
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
            std::strcmp(name, "data") == 0) {
            out.type_ = PropertyList::Type::String;
        } else if (std::strcmp(name, "integer") == 0) {
            out.type_ = PropertyList::Type::Integer;
        } else if (std::strcmp(name, "real") == 0) {
            out.type_ = PropertyList::Type::Real;
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.type_ = PropertyList::Type::Boolean;
            // The element name is the value here, since true and false elements carry no text;
            // asBool and asDouble compare against it.
            out.text_ = name;
        } else {
            return fail(std::string("unknown element <") + name + ">");
        }
        return true;
    }

    bool fail(const std::string& fault) {
        ENGINE_LOG_ERROR("%s: property list %s", description_.c_str(), fault.c_str());
        return false;
    }

private:
    static constexpr int kMaxDepth = 64;

    // Keys and values are siblings in XML, so each key is held in `key` until the next element
    // supplies its value. Two keys in a row, a value with no key before it and a key left over at
    // the end all fail the list.
    bool readDictionary(const pugi::xml_node& node, PropertyList& out, int depth) {
        out.type_ = PropertyList::Type::Dictionary;
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "key") == 0) {
                if (haveKey) {
                    return fail("has key \"" + key + "\" without a value");
                }
                key = child.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) {
                return fail(std::string("has a value <") + child.name() + "> without a key");
            }
            PropertyList value;
            if (!read(child, value, depth + 1)) {
                return false;
            }
            // A repeated key replaces the earlier entry, so the last one wins.
            out.entries_[key] = std::move(value);
            haveKey = false;
        }
        if (haveKey) {
            return fail("has key \"" + key + "\" without a value");
        }
        return true;
    }

    // Borrowed, so the string must outlive the reader; parse keeps its reader local for that
    // reason.
    const std::string& description_;
};

std::optional<PropertyList> PropertyList::parse(const std::string& xml, const std::string& description) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    PropertyListReader reader(description);
    if (!parsed) {
        reader.fail(std::string("is not well-formed XML: ") + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist");
    pugi::xml_node value = root ? root.first_child() : pugi::xml_node();
    // Steps over anything before the first element. Further elements after that value are not
    // looked at.
    while (value && value.type() != pugi::node_element) {
        value = value.next_sibling();
    }
    if (!value) {
        reader.fail("has no <plist> element with a value");
        return std::nullopt;
    }
    PropertyList result;
    if (!reader.read(value, result, 0)) {
        return std::nullopt;
    }
    return result;
}

std::optional<PropertyList> PropertyList::loadFile(const std::string& name) {
    Files* files = Files::getInstance();
    const std::string path = files->resolvePath(name);
    if (path.empty()) {
        ENGINE_LOG_ERROR("%s: property list not found", name.c_str());
        return std::nullopt;
    }
    // The resolved path serves as the name in log lines. A file that cannot be read arrives as
    // empty text, which pugixml rejects, so the result is still nothing.
    return parse(files->readText(name), path);
}

// strtod takes the longest numeric start: "12abc" gives 12 and "abc" gives 0. Arrays and
// dictionaries have no text and give 0 too.
double PropertyList::asDouble() const {
    if (type_ == Type::Boolean) {
        return text_ == "true" ? 1.0 : 0.0;
    }
    return std::strtod(text_.c_str(), nullptr);
}

int PropertyList::asInt() const {
    const double value = asDouble();
    // Only NaN differs from itself, and strtod does accept "nan" as input.
    if (!(value == value)) {
        return 0;
    }
    // Converting a double outside int's range is undefined, so both ends are clamped before the
    // cast: "3000000000" gives INT_MAX, while "-2.9" simply truncates to -2.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool PropertyList::asBool() const {
    if (type_ == Type::Boolean) {
        return text_ == "true";
    }
    // Strings are matched exactly, so the string "2" is false although the integer 2 is true.
    if (type_ == Type::String) {
        return text_ == "true" || text_ == "YES" || text_ == "1";
    }
    return asDouble() != 0.0;
}

const PropertyList* PropertyList::find(const std::string& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

} // namespace engine

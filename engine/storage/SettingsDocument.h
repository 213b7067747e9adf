// SettingsDocument: the values of the settings store and their JSON text. The text is one object whose
// members are booleans, numbers or strings; integers that fit an int stay integers, other numbers are
// floats. Parsing and writing are pure (no files), so the reader can be fuzzed on its own.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsDocument {
public:
    using Value = std::variant<bool, int, float, std::string>;

    // Replaces the values with those of `text`. On a fault the values are left empty, `fault` says
    // what is wrong and the result is false.
    bool parse(std::string_view text, std::string& fault);
    // The values as an indented JSON object, keys in sorted order.
    std::string serialize() const;

    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);
    void clear() { values_.clear(); }
    const std::map<std::string, Value>& values() const { return values_; }

    // The type of a value as the file would call it, for log lines.
    static const char* typeName(const Value& value);

private:
    std::map<std::string, Value> values_;
};

} // namespace engine

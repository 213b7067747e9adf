/*
 * Converts between JSON text and a map of typed values. parse lets the RapidJSON reader call a
 * handler that stores each member straight into the map, with no document tree in between, and
 * empties the map again if anything fails. serialize walks the map and writes finite floats so
 * that they come back as floats, which keeps the integer and float types apart across a save and a
 * load.
 */
#include "storage/SettingsDocument.h"

#include "base/Log.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Reads one flat object: each value lands in `values`; anything else stops the parse with `fault`.
class FlatObjectHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FlatObjectHandler> {
public:
    // Keeps a reference and fills the map during the parse, so the map must outlive the handler
    // and may hold some members when a parse fails.
    explicit FlatObjectHandler(std::map<std::string, SettingsDocument::Value>& values)
        : values_(values) {}

    // Stays empty when the reader itself rejects the text, which is how parse tells bad syntax
    // from a refused value.
    const std::string& fault() const { return fault_; }

    bool StartObject() {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return refuse("an object");
    }
    bool EndObject(rapidjson::SizeType) {
        // Nested objects are refused at their start, so the object that ends here is the outer
        // one.
        depth_ = 2;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // The value arrives in a later call without its key, so the key is kept for store and for
        // fault messages.
        key_.assign(text, length);
        return true;
    }
    bool Bool(bool value) { return store(value, "a boolean"); }
    // The reader reports numbers that fit 32 bits through Int when negative and Uint otherwise.
    bool Int(int value) { return store(value, "a number"); }
    bool Uint(unsigned value) {
        // 2147483647 stays an integer; 2147483648 no longer fits an int and becomes a float.
        if (value <= static_cast<unsigned>(std::numeric_limits<int>::max())) {
            return store(static_cast<int>(value), "a number");
        }
        return storeFloat(value);
    }
    bool Int64(std::int64_t value) { return storeFloat(static_cast<double>(value)); }
    bool Uint64(std::uint64_t value) { return storeFloat(static_cast<double>(value)); }
    bool Double(double value) { return storeFloat(value); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return store(std::string(text, length), "a string");
    }
    bool Null() { return refuse("null"); }
    bool StartArray() { return refuse("an array"); }

private:
    bool store(SettingsDocument::Value value, const char* what) {
        // Outside the object there is no key to store under, so a text such as "5" is refused as a
        // top-level number.
        if (depth_ != 1) {
            return refuse(what);
        }
        // With a duplicate key the later value wins, even if its type differs.
        values_[key_] = std::move(value);
        return true;
    }
    bool storeFloat(double value) {
        auto narrowed = static_cast<float>(value);
        // 1e39 fits a double but becomes infinite as a float. At the top level the check is
        // skipped so that store reports the missing object instead.
        if (depth_ == 1 && !std::isfinite(narrowed)) {
            fault_ = stringf("key \"%s\" holds a number out of range", key_.c_str());
            return false;
        }
        return store(narrowed, "a number");
    }
    bool refuse(const char* what) {
        if (depth_ == 0) {
            fault_ = stringf("the top level is %s, not an object", what);
        } else {
            fault_ =
                stringf("key \"%s\" holds %s (expected a boolean, a number or a string)", key_.c_str(), what);
        }
        // Returning false from a handler call makes the reader stop.
        return false;
    }

    std::map<std::string, SettingsDocument::Value>& values_;
    std::string key_;
    std::string fault_;
    // 0 before the object, 1 inside it, 2 after it.
    int depth_ = 0;
};

// Shortest text that reads back as the same float, always with a fraction or exponent so that it
// reads back as a float and not as an integer.
std::string floatText(float value) {
    char buffer[32];
    // The shortest form of any float fits well within 32 characters, so the error result is not
    // consulted.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, end);
    // "3" becomes "3.0", while "0.1" and "1e+20" stay as they are.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace

bool SettingsDocument::parse(std::string_view text, std::string& fault) {
    values_.clear();
    FlatObjectHandler handler(values_);
    // Default precision on purpose: the full-precision number reader of RapidJSON 1.1 reads out of
    // bounds on a fraction of a few hundred zeros.
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::ParseResult result = reader.Parse(stream, handler);
    // The reader takes a NUL byte for the end of the text.
    if (result && stream.Tell() < text.size()) {
        // For {"a":1} followed by a NUL and more bytes, the reader succeeds at offset 7; since
        // that is short of the size, the result becomes an error at offset 7.
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
    }
    if (result) {
        return true;
    }
    // Members stored before the fault are dropped, so a failed parse leaves no partial settings.
    values_.clear();
    if (!handler.fault().empty()) {
        fault = handler.fault();
    } else {
        fault =
            stringf("not JSON (offset %zu: %s)", result.Offset(), rapidjson::GetParseError_En(result.Code()));
    }
    return false;
}

std::string SettingsDocument::serialize() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else if (const int* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            std::string number = floatText(*f);
            // Written raw because the writer's Double would widen the value first: 0.1f would come
            // out as 0.10000000149011612.
            writer.RawValue(number.data(), number.size(), rapidjson::kNumberType);
        } else {
            const std::string& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

const SettingsDocument::Value* SettingsDocument::find(const std::string& key) const {
    auto it = values_.find(key);
    // The pointer leads into the map: setting other keys leaves it valid, while clear and parse
    // end it.
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsDocument::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
}

const char* SettingsDocument::typeName(const Value& value) {
    // The order must match the alternatives of Value, since index() picks the name.
    static constexpr const char* names[] = {"a boolean", "an integer", "a float", "a string"};
    return names[value.index()];
}

} // namespace engine

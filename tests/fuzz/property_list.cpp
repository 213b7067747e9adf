// Fuzz target for the property-list reader (sprite sheets, particle emitters): any bytes either give a
// value tree or exactly one reported fault, and every value of the tree can be read in each form.
#include "base/Log.h"
#include "system/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void walk(const engine::PropertyList& value) {
    (void)value.asString().size();
    (void)value.asDouble();
    (void)value.asBool();
    for (const engine::PropertyList& item : value.asArray()) {
        walk(item);
    }
    for (const auto& [key, entry] : value.asDictionary()) {
        if (value.find(key) != &entry) {
            std::abort();
        }
        walk(entry);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int faults = 0;
    engine::LogSink previous = engine::setLogSink([&faults](engine::LogLevel level, const std::string&) {
        faults += level == engine::LogLevel::Error ? 1 : 0;
    });
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::PropertyList::parse(text, "fuzz.plist");
    engine::setLogSink(std::move(previous));
    if (parsed ? faults != 0 : faults != 1) {
        std::abort();
    }
    if (parsed) {
        walk(*parsed);
    }
    return 0;
}

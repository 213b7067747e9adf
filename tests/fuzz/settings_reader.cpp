// Fuzz target for the settings-file reader: any bytes either give values or a described fault, and
// values that were read write back to text that reads as the same values.
#include "storage/SettingsDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SettingsDocument document;
    std::string fault;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!document.parse(text, fault)) {
        if (fault.empty() || !document.values().empty()) {
            std::abort();
        }
        return 0;
    }
    engine::SettingsDocument again;
    if (!again.parse(document.serialize(), fault) || again.values() != document.values()) {
        std::abort();
    }
    return 0;
}

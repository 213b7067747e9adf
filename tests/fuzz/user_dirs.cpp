// Fuzz target for the desktop's user-dirs.dirs: any text names either no pictures folder or an absolute
// one, and a named folder never keeps "$HOME/" once the home is known.
#include "DesktopHostBackend.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* home : {"/home/player", ""}) {
        const std::string folder = desktop::DesktopHostBackend::picturesFromUserDirs(text, home);
        if (!folder.empty() && folder.front() != '/') {
            std::abort();
        }
        if (*home && folder.rfind("$HOME/", 0) == 0) {
            std::abort();
        }
    }
    return 0;
}

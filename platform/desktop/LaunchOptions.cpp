#include "LaunchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace desktop {

namespace {

bool parseNumber(const char* text, long minimum, long maximum, long& out) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < minimum || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

const char* LaunchOptions::usage() {
    return "usage: vantrel [--assets DIR] [--data-dir DIR] [--headless | --no-render] [--frames N]\n"
           "               [--input FILE] [--screenshot FILE] [--dump-tree FILE] [--trace] [--seed N]\n";
}

bool LaunchOptions::parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Flags without a value.
        if (name == "--headless") {
            out.headless = true;
            continue;
        }
        if (name == "--no-render") {
            out.noRender = true;
            continue;
        }
        if (name == "--trace") {
            out.trace = true;
            continue;
        }
        // Switches with one value.
        std::string* text = nullptr;
        if (name == "--assets") {
            text = &out.assets;
        } else if (name == "--data-dir") {
            text = &out.dataDir;
        } else if (name == "--input") {
            text = &out.inputFile;
        } else if (name == "--screenshot") {
            text = &out.screenshotFile;
        } else if (name == "--dump-tree") {
            text = &out.dumpTreeFile;
        } else if (name != "--frames" && name != "--seed") {
            error = "unknown switch " + name;
            return false;
        }
        if (i + 1 >= argc || std::strlen(argv[i + 1]) == 0) {
            error = name + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        if (text) {
            *text = value;
            continue;
        }
        long number = 0;
        if (name == "--frames") {
            if (!parseNumber(value, 0, std::numeric_limits<long>::max(), number)) {
                error = "--frames needs a whole number of frames, not " + std::string(value);
                return false;
            }
            out.frames = number;
        } else {
            if (!parseNumber(value, 0, std::numeric_limits<unsigned int>::max(), number)) {
                error = "--seed needs a whole number from 0 to 4294967295, not " + std::string(value);
                return false;
            }
            out.seed = static_cast<unsigned int>(number);
        }
    }
    if (out.headless && out.noRender) {
        error = "--headless and --no-render exclude each other";
        return false;
    }
    return true;
}

} // namespace desktop

#include "core/Trace.h"

#include "base/Log.h"
#include "core/Stage.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace {

bool& enabledFlag() {
    static bool enabled = false;
    return enabled;
}

// Standard output when null.
std::FILE*& outputFile() {
    static std::FILE* file = nullptr;
    return file;
}

} // namespace

void Trace::setEnabled(bool enabled) {
    enabledFlag() = enabled;
}

bool Trace::setFile(const std::string& path) {
    std::FILE* file = nullptr;
    if (!path.empty()) {
        file = std::fopen(path.c_str(), "w");
        if (!file) {
            ENGINE_LOG_ERROR("%s: trace file cannot be created (%s)", path.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (outputFile()) {
        std::fclose(outputFile());
    }
    outputFile() = file;
    return true;
}

bool Trace::isEnabled() {
    return enabledFlag();
}

void Trace::line(const char* format, ...) {
    if (!enabledFlag()) {
        return;
    }
    va_list args;
    va_start(args, format);
    const std::string what = formatString(format, args);
    va_end(args);
    std::FILE* out = outputFile() ? outputFile() : stdout;
    std::fprintf(out, "[trace] t=%.3f %s\n", Stage::getInstance()->getGameTime(), what.c_str());
    std::fflush(out);
}

} // namespace engine

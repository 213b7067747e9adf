/*
 * Formats trace messages and hands each to an optional watcher as bare text, then, when enabled,
 * writes it with the game time to a file or standard output. The flag, the file and the watcher
 * are function-local statics, set independently of each other. A watcher therefore receives lines
 * even while tracing is disabled.
 */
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

std::function<void(const std::string&)>& watcher() {
    static std::function<void(const std::string&)> watching;
    return watching;
}

} // namespace

void Trace::setWatcher(std::function<void(const std::string& what)> watching) {
    watcher() = std::move(watching);
}

void Trace::setEnabled(bool enabled) {
    enabledFlag() = enabled;
}

bool Trace::setFile(const std::string& path) {
    std::FILE* file = nullptr;
    // An empty path leaves file null, which closes the current file and returns output to stdout.
    if (!path.empty()) {
        file = std::fopen(path.c_str(), "w");
        // The old file is still open here, so a failure leaves tracing going where it went before.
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
    if (!enabledFlag() && !watcher()) {
        return;
    }
    va_list args;
    va_start(args, format);
    const std::string what = formatString(format, args);
    va_end(args);
    if (watcher()) {
        watcher()(what);
    }
    if (!enabledFlag()) {
        return;
    }
    std::FILE* out = outputFile() ? outputFile() : stdout;
    std::fprintf(out, "[trace] t=%.3f %s\n", Stage::getInstance()->getGameTime(), what.c_str());
    // Flushed per line, so lines already written survive a crash of the process.
    std::fflush(out);
}

} // namespace engine

/*
 * Writes printf-style messages to standard output while a process-wide switch, off at the start,
 * is on. Each line is flushed at once, so the output is current even if the process stops
 * abruptly.
 */
#include "core/Trace.h"

#include "base/Log.h"
#include "core/Stage.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {

bool& enabledFlag() {
    static bool enabled = false;
    return enabled;
}

} // namespace

void Trace::setEnabled(bool enabled) {
    enabledFlag() = enabled;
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
    std::printf("[trace] t=%.3f %s\n", Stage::getInstance()->getGameTime(), what.c_str());
    std::fflush(stdout);
}

} // namespace engine

// Trace: one line per event worth following, "[trace] t=<game seconds, 3 decimals> <what>", on standard
// output or into a file, when the host switched tracing on (`vantrel --trace`; on Android the activity's
// nativeTraceTo). The time is the stage's game clock, so traces of deterministic runs compare line by line.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Trace {
public:
    static void setEnabled(bool enabled);
    // Lines go into the file at `path` (created anew) instead of standard output; "" goes back to
    // standard output. False (logged) when the file cannot be created; the lines then stay where they were.
    static bool setFile(const std::string& path);
    static bool isEnabled();
    // Every line, as "<what>" without the time, also goes to `watcher` while one is set, whether or not
    // tracing is on: a host that checks a run's outcome reads what happened from it. Null removes it.
    static void setWatcher(std::function<void(const std::string& what)> watcher);
    // Formats and writes one line when tracing is on; nothing otherwise.
    [[gnu::format(printf, 1, 2)]] static void line(const char* format, ...);
};

} // namespace engine

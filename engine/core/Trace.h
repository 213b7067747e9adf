// Trace: one line per event worth following, "[trace] t=<game seconds, 3 decimals> <what>", on standard
// output, when the host switched tracing on (`vantrel --trace`). The time is the stage's game clock,
// so traces of deterministic runs compare line by line.
#pragma once

namespace engine {

class Trace {
public:
    static void setEnabled(bool enabled);
    static bool isEnabled();
    // Formats and writes one line when tracing is on; nothing otherwise.
    [[gnu::format(printf, 1, 2)]] static void line(const char* format, ...);
};

} // namespace engine

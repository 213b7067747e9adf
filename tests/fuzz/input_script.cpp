// Fuzz target for the desktop's input scripts: any text gives a script whose events come out once each,
// in time order, with finite times and points and kinds the script knows; malformed lines are only logged.
#include "InputScript.h"

#include "base/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    desktop::InputScript script;
    script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    std::size_t taken = 0;
    double last = -std::numeric_limits<double>::infinity();
    // Taken in three steps: the first second, the first minute, and all that is left.
    for (double until : {1.0, 60.0, std::numeric_limits<double>::max()}) {
        for (const desktop::ScriptedInput& input : script.takeDue(until)) {
            check(std::isfinite(input.time) && input.time >= last && input.time <= until);
            check(std::isfinite(input.point.x) && std::isfinite(input.point.y));
            check(static_cast<int>(input.kind) >= 0 &&
                  static_cast<int>(input.kind) <= static_cast<int>(desktop::ScriptedInput::Kind::Tilt));
            check(std::isfinite(input.tilt.x) && std::isfinite(input.tilt.y) && std::isfinite(input.tilt.z));
            last = input.time;
            ++taken;
        }
    }
    // A malformed run of lines may hold the end back a few takes; each take reads on.
    for (int take = 0; !script.isFinished() && take < 1000; ++take) {
        taken += script.takeDue(std::numeric_limits<double>::max()).size();
    }
    check(taken == script.eventsRead() && script.isFinished());
    check(script.takeDue(std::numeric_limits<double>::max()).empty());
    return 0;
}

// InputScript: the timed input lines of `vantrel --input FILE`, in design coordinates:
//   T down X Y [ID] | T move X Y [ID] | T up X Y [ID] | T tap X Y | T key back | T shake |
//   T tilt X Y Z | T background | T foreground
// with T in seconds from the start, ID the pointer (0, the mouse, when left out) and X Y Z of a tilt in
// g; `#` starts a comment. Malformed lines are logged with their number and skipped.
#pragma once

#include "base/Vec2.h"
#include "events/TiltEvent.h"

#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

struct ScriptedInput {
    enum class Kind : int {
        Down = 0,       // a finger goes down at the point
        Move = 1,       // it moves there
        Up = 2,         // it is lifted there
        Tap = 3,        // down, and up again one frame later
        BackKey = 4,    // the back key
        Shake = 5,      // a shake of the device
        Background = 6, // the app goes to the background
        Foreground = 7, // and comes back
        Tilt = 8,       // one accelerometer sample
    };
    double time = 0.0;
    Kind kind = Kind::Down;
    engine::Vec2 point;
    // The pointer of a down, move or up.
    int pointer = 0;
    // The sample of a tilt (its timestamp is the event's time).
    engine::Acceleration tilt;
};

// The line of the event in the script's own form, without a line break; reading it back gives the same
// event on the same frame (the time is written rounded down to the microsecond).
std::string formatScriptLine(const ScriptedInput& event);

class InputScript {
public:
    // False (logged) when the file cannot be read.
    bool load(const std::string& path);
    // `description` names the source in log lines.
    void parse(const std::string& text, const std::string& description);
    // The events due at `time` or before, in time order (file order among equal times), each once.
    std::vector<ScriptedInput> takeDue(double time);
    bool isFinished() const { return next_ >= events_.size(); }
    std::size_t size() const { return events_.size(); }

private:
    std::vector<ScriptedInput> events_;
    std::size_t next_ = 0;
};

} // namespace desktop

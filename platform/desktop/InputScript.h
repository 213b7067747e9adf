// InputScript: the timed input lines of `vantrel --input FILE`, in design coordinates:
//   T down X Y [ID] | T move X Y [ID] | T up X Y [ID] | T tap X Y | T key back | T shake |
//   T tilt X Y Z | T background | T foreground
// with T in seconds from the start, ID the pointer (0, the mouse, when left out) and X Y Z of a tilt in
// g; `#` starts a comment. Malformed lines are logged with their number and skipped (the first
// MAX_LOGGED_FAULTS, then one line counting the rest). The file is read as the play goes, never held
// whole: lines are bounded in length, and a bounded number of events is read ahead.
#pragma once

#include "base/Vec2.h"
#include "events/TiltEvent.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <set>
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
    // Longest line read; a longer one is skipped (logged) without being held.
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    // Malformed lines logged one by one; those after are counted in one summary line at the end.
    static constexpr int MAX_LOGGED_FAULTS = 20;
    // Events read ahead of the play: lines out of time order are put in order within this many. A line
    // further back in time than that plays as soon as it is read.
    static constexpr std::size_t READ_AHEAD = 4096;
    // Lines read at most in one load, parse or takeDue, so that a run of malformed lines cannot hold a
    // frame.
    static constexpr std::size_t LINES_PER_TAKE = 8 * READ_AHEAD;

    // Opens the file, which is then read as the play goes; false (logged) when it cannot be read.
    bool load(const std::string& path);
    // The same over a text in memory; `description` names the source in log lines.
    void parse(const std::string& text, const std::string& description);
    // The events due at `time` or before, in time order (file order among equal times), each once.
    std::vector<ScriptedInput> takeDue(double time);
    bool isFinished() const { return !source_ && pending_.empty(); }
    // Events read so far, and those of them not taken yet.
    std::size_t eventsRead() const { return eventsRead_; }
    std::size_t eventsPending() const { return pending_.size(); }

private:
    // Reads lines until READ_AHEAD events wait, the file ends or `lineBudget` runs out (one a line).
    void readAhead(std::size_t& lineBudget);
    // One line into `line`; false at the end. A line over MAX_LINE_BYTES leaves `tooLong` set and
    // `line` cut.
    bool readLine(std::string& line, bool& tooLong);
    void reportFault(const std::string& fault);
    void finish();

    std::unique_ptr<std::istream> source_;
    std::string description_;
    // Events read and not taken, in the order they come out, with their line's place in the file.
    struct Pending {
        ScriptedInput event;
        std::size_t order = 0;
        bool operator<(const Pending& other) const {
            return event.time < other.event.time || (event.time == other.event.time && order < other.order);
        }
    };
    std::set<Pending> pending_;
    std::size_t eventsRead_ = 0;
    std::size_t lineNumber_ = 0;
    int faults_ = 0;
    // The time of the last event taken: a later line cannot go before it.
    double lastTaken_ = 0.0;
};

} // namespace desktop

// GesturePlan: the input a player's hand is about to give, as timed input events: taps, presses, drags
// along a line at a finger's pace (one move a frame), holds, shakes and the back key. The autoplayer
// plans a gesture, then hands the events to the input path as their times come.
#pragma once

#include "InputScript.h"

#include <deque>
#include <vector>

namespace desktop {

class GesturePlan {
public:
    // Seconds between two moves of a drag: one frame.
    static constexpr double kMoveStep = 1.0 / 60.0;
    // Design points a finger travels in one move.
    static constexpr float kMoveDistance = 12.0f;

    // Down and up one frame later.
    void tap(double time, const engine::Vec2& point);
    // Down, and up after `hold` seconds.
    void press(double time, const engine::Vec2& point, double hold);
    // Down at `from` (unless the finger is down already), moves to `to`, then after `hold` seconds
    // lifted there when `lift`. The time the last event is due.
    double drag(double time, const engine::Vec2& from, const engine::Vec2& to, double hold, bool lift);
    void lift(double time, const engine::Vec2& point);
    void shake(double time);
    void backKey(double time);

    // The events due at `time`, each once, in time order.
    std::vector<ScriptedInput> takeDue(double time);
    bool isEmpty() const { return events_.empty(); }
    // When the last planned event is due; `now` when nothing is planned.
    double endTime(double now) const;
    bool isFingerDown() const { return fingerDown_; }

private:
    void add(double time, ScriptedInput::Kind kind, const engine::Vec2& point);

    std::deque<ScriptedInput> events_;
    bool fingerDown_ = false;
};

} // namespace desktop

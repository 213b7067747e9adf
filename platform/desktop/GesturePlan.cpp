/*
 * Plans gestures as timed input events and hands them out as they fall due. Gestures may be
 * planned in any time order, since takeDue sorts the shared list before taking from its front. The
 * finger flag lets successive drags form one touch; it follows what is planned, not what has been
 * taken.
 */
#include "GesturePlan.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void GesturePlan::add(double time, ScriptedInput::Kind kind, const engine::Vec2& point) {
    ScriptedInput event;
    event.time = time;
    event.kind = kind;
    event.point = point;
    events_.push_back(event);
}

void GesturePlan::tap(double time, const engine::Vec2& point) {
    add(time, ScriptedInput::Kind::Tap, point);
}

void GesturePlan::press(double time, const engine::Vec2& point, double hold) {
    add(time, ScriptedInput::Kind::Down, point);
    add(time + hold, ScriptedInput::Kind::Up, point);
}

double GesturePlan::drag(double time, const engine::Vec2& from, const engine::Vec2& to, double hold,
                         bool lift) {
    double at = time;
    if (!fingerDown_) {
        add(at, ScriptedInput::Kind::Down, from);
        fingerDown_ = true;
    }
    const engine::Vec2 way = to - from;
    // At least one move, even for a drag of no length. For 30 points, ceil(30 / 12) gives 3 moves
    // of 10 points, ending 0.05 s after the start.
    const int steps = std::max(1, static_cast<int>(std::ceil(way.length() / kMoveDistance)));
    for (int i = 1; i <= steps; ++i) {
        at += kMoveStep;
        add(at, ScriptedInput::Kind::Move, from + way * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    at += hold;
    if (lift) {
        this->lift(at, to);
    }
    return at;
}

void GesturePlan::lift(double time, const engine::Vec2& point) {
    add(time, ScriptedInput::Kind::Up, point);
    fingerDown_ = false;
}

void GesturePlan::shake(double time) {
    add(time, ScriptedInput::Kind::Shake, engine::Vec2::ZERO);
}

void GesturePlan::backKey(double time) {
    add(time, ScriptedInput::Kind::BackKey, engine::Vec2::ZERO);
}

std::vector<ScriptedInput> GesturePlan::takeDue(double time) {
    // Stable, because a drag without hold plans its last move and its lift for the same time, and
    // the move must come first.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    std::vector<ScriptedInput> due;
    // The margin keeps rounding in summed 1/60 s steps from delaying an event by a tick.
    while (!events_.empty() && events_.front().time <= time + 1e-9) {
        due.push_back(events_.front());
        events_.pop_front();
    }
    return due;
}

double GesturePlan::endTime(double now) const {
    double end = now;
    for (const ScriptedInput& event : events_) {
        end = std::max(end, event.time);
    }
    return end;
}

} // namespace desktop

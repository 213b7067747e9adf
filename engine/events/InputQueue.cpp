/*
 * Buffers host input and turns it into dispatcher events and application calls once per frame. The
 * push methods only append to pending_; deliver first plays out what earlier frames left in
 * tapLifts_ and shakeSamples_, then gives each pending entry to apply, which routes it by kind.
 * Touch state lives in touches_, so touch phases, taps and the cancelling on background all go
 * through it. Taps and shakes span several frames, and apply stores their remainder for later
 * deliveries.
 */
#include "events/InputQueue.h"

#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/KeyEvent.h"
#include "system/Application.h"
#include "system/Device.h"
#include "system/View.h"

#include <cstdarg>
#include <utility>

namespace engine {

namespace {

// The y values (in g) of a shake: a rest sample for the baseline, then swings of ±1.2 g.
constexpr double kShakeSamples[] = {0.0, 1.2, -1.2, 1.2, -1.2, 1.2, 0.0};

} // namespace

InputQueue::InputQueue(EventDispatcher& dispatcher, Application* application, TraceSink trace)
    : dispatcher_(dispatcher)
    , application_(application)
    , trace_(std::move(trace)) {}

// The reference is good until the next push, which may move the vector's storage.
InputQueue::Input& InputQueue::push(Input::Kind kind) {
    Input& input = pending_.emplace_back();
    input.kind = kind;
    return input;
}

void InputQueue::pushTouch(TouchPhase phase, int id, const Vec2& point) {
    Input& input = push(Input::Kind::Touch);
    input.phase = phase;
    input.id = id;
    input.point = point;
}

void InputQueue::pushFrameTouch(TouchPhase phase, int id, const Vec2& framePoint, const View& view) {
    pushTouch(phase, id, view.convertToDesign(framePoint));
}

void InputQueue::pushTap(int id, const Vec2& point) {
    Input& input = push(Input::Kind::Tap);
    input.id = id;
    input.point = point;
}

void InputQueue::pushBackKey(bool pressed) {
    push(Input::Kind::BackKey).pressed = pressed;
}

void InputQueue::pushTilt(const Acceleration& sample) {
    push(Input::Kind::Tilt).sample = sample;
}

void InputQueue::pushShake() {
    push(Input::Kind::Shake);
}

void InputQueue::pushBackground() {
    push(Input::Kind::Background);
}

void InputQueue::pushForeground() {
    push(Input::Kind::Foreground);
}

void InputQueue::deliver(double time) {
    // 1. What the last frame left for this one.
    std::vector<TapLift> lifts;
    // Swapped out so that taps applied further down store their lifts for the next delivery: a tap
    // pushed before delivery 5 goes down in 5 and up in 6.
    lifts.swap(tapLifts_);
    for (const TapLift& lift : lifts) {
        touch(TouchPhase::Up, lift.id, lift.point);
    }
    if (!shakeSamples_.empty()) {
        // Taken before new input is applied, so a shake applied in delivery 5, with no other still
        // playing, sends its seven samples in deliveries 6 to 12. A sample is used up even when
        // tilt drops it.
        const double y = shakeSamples_.front();
        shakeSamples_.pop_front();
        tilt({0.0, y, -1.0, time});
    }
    // 2. What arrived since, in arrival order; a handler that pushes more adds to the next frame.
    std::vector<Input> arrived;
    // Handlers may push while the loop runs; with the entries moved out, that lands in the emptied
    // pending_ and can't invalidate the loop.
    arrived.swap(pending_);
    for (const Input& input : arrived) {
        apply(input);
    }
}

void InputQueue::apply(const Input& input) {
    switch (input.kind) {
    case Input::Kind::Touch:
        touch(input.phase, input.id, input.point);
        break;
    case Input::Kind::Tap:
        touch(TouchPhase::Down, input.id, input.point);
        tapLifts_.push_back({input.id, input.point});
        break;
    case Input::Kind::BackKey: {
        // Press and release are both dispatched, but a trace line is written for the press alone.
        if (input.pressed) {
            trace("input key back");
        }
        KeyEvent event(KeyEvent::KeyCode::KEY_BACK, input.pressed);
        dispatcher_.dispatchEvent(&event);
        break;
    }
    case Input::Kind::Tilt:
        tilt(input.sample);
        break;
    case Input::Kind::Shake:
        trace("input shake");
        shakeSamples_.insert(shakeSamples_.end(), std::begin(kShakeSamples), std::end(kShakeSamples));
        break;
    case Input::Kind::Background:
        setBackground(true);
        break;
    case Input::Kind::Foreground:
        setBackground(false);
        break;
    }
}

void InputQueue::touch(TouchPhase phase, int id, const Vec2& point) {
    // Down and up are traced as received, also for a pointer the queue does not know; moves are too many
    // to trace.
    switch (phase) {
    case TouchPhase::Down:
        trace("input down %d %.1f %.1f", id, point.x, point.y);
        touches_.down(dispatcher_, id, point);
        break;
    case TouchPhase::Move:
        touches_.move(dispatcher_, id, point);
        break;
    case TouchPhase::Up:
        trace("input up %d %.1f %.1f", id, point.x, point.y);
        touches_.up(dispatcher_, id, point);
        break;
    case TouchPhase::Cancel:
        touches_.cancel(dispatcher_, id);
        break;
    }
}

void InputQueue::tilt(const Acceleration& sample) {
    // The game switches the accelerometer on only while it listens.
    if (!Device::isTiltEnabled()) {
        return;
    }
    TiltEvent event(sample);
    dispatcher_.dispatchEvent(&event);
}

void InputQueue::setBackground(bool background) {
    if (background_ == background) {
        return;
    }
    // Set before the calls below, so a callback that asks isInBackground gets the new state.
    background_ = background;
    if (background) {
        trace("app background");
        // Touches are cancelled before the application hears of the change, so their handlers run
        // ahead of onBackground.
        touches_.cancelAll(dispatcher_);
        if (application_) {
            application_->onBackground();
        }
    } else {
        trace("app foreground");
        if (application_) {
            application_->onForeground();
        }
    }
}

void InputQueue::trace(const char* format, ...) const {
    // Without a sink the formatting is skipped too.
    if (!trace_) {
        return;
    }
    va_list args;
    va_start(args, format);
    const std::string line = formatString(format, args);
    va_end(args);
    trace_(line);
}

} // namespace engine

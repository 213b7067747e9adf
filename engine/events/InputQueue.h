// InputQueue: the input of every host, in the host's own order. A host pushes what happened since the
// last frame (touch phases by pointer id, the back key, accelerometer samples, a shake gesture, the app
// going to the background and coming back) and calls deliver once at the start of every frame, before
// the stage's step. Deliver hands touches, keys and samples to the event dispatcher and background and
// foreground to the application, in the order they were pushed, and writes their trace lines.
// Depends on the event dispatcher and the application given at construction; main thread only (a host
// whose input arrives on another thread hands it over with runOnMainThread first).
#pragma once

#include "base/Vec2.h"
#include "events/TiltEvent.h"
#include "events/TouchInput.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application;
class EventDispatcher;
class View;

class InputQueue {
public:
    enum class TouchPhase : int {
        Down = 0,   // the pointer touches the screen
        Move = 1,   // it moves while down
        Up = 2,     // it is lifted
        Cancel = 3, // the host took it away; no up follows
    };

    // Receives each trace line without its "[trace] t=…" prefix; empty: no trace.
    using TraceSink = std::function<void(const std::string& line)>;

    InputQueue(EventDispatcher& dispatcher, Application* application, TraceSink trace = {});
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // `point` in design points (origin bottom left); a cancel does not use it.
    void pushTouch(TouchPhase phase, int id, const Vec2& point);
    // `framePoint` in pixels of the view's frame (origin top left), converted through the view now.
    void pushFrameTouch(TouchPhase phase, int id, const Vec2& framePoint, const View& view);
    // A touch down at the next delivery and its lift at the same point at the delivery after it.
    void pushTap(int id, const Vec2& point);
    void pushBackKey(bool pressed);
    // Reaches the dispatcher only while the game has the accelerometer on.
    void pushTilt(const Acceleration& sample);
    // A burst of samples that swing the y axis by more than 1 g, one per frame from the next frame on.
    void pushShake();
    // Repeats of the state the app is already in are dropped; going to the background cancels every
    // touch that is down.
    void pushBackground();
    void pushForeground();

    // Delivers what the last frame left over (the lift of a tap, the next sample of a shake), then
    // everything pushed since, in push order. `time` (seconds) stamps the shake samples. Input pushed
    // while delivering waits for the next frame.
    void deliver(double time);

    bool isInBackground() const { return background_; }
    bool isTouchDown(int id) const { return touches_.isDown(id); }

private:
    struct Input {
        enum class Kind : int {
            Touch = 0,      // phase, id, point
            Tap = 1,        // id, point
            BackKey = 2,    // pressed
            Tilt = 3,       // sample
            Shake = 4,      // no data
            Background = 5, // no data
            Foreground = 6, // no data
        };
        Kind kind = Kind::Touch;
        TouchPhase phase = TouchPhase::Down;
        int id = 0;
        Vec2 point;
        bool pressed = false;
        Acceleration sample;
    };

    // A new entry at the end of the queue, for the caller to fill in.
    Input& push(Input::Kind kind);
    void apply(const Input& input);
    void touch(TouchPhase phase, int id, const Vec2& point);
    void tilt(const Acceleration& sample);
    void setBackground(bool background);
    [[gnu::format(printf, 2, 3)]] void trace(const char* format, ...) const;

    EventDispatcher& dispatcher_;
    Application* application_;
    TraceSink trace_;
    TouchInput touches_;
    std::vector<Input> pending_;
    struct TapLift {
        int id;
        Vec2 point;
    };
    std::vector<TapLift> tapLifts_;
    std::deque<double> shakeSamples_;
    bool background_ = false;
};

} // namespace engine

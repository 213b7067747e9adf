// Action: something that changes a node over time, stepped by the action runner once per frame.
// FiniteAction has a duration; TimedAction spreads its work over that duration and is told its
// progress t in [0, 1]; InstantAction does all its work in its single step.
// Elapsed time is summed in double precision and an interval counts as finished once it is within
// kTimeEpsilon of its duration, so that n frames of 1/60 s end an action of n/60 s on the n-th frame.
#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Seconds: far below a frame, above the rounding of summed frame times and float durations.
    static constexpr double kTimeEpsilon = 1e-5;

    // A fresh copy that has not started.
    virtual Action* clone() const = 0;
    virtual bool isDone() const { return true; }
    // Called once before the first step.
    virtual void startWithTarget(Node* target);
    // Called when the action is done or removed from the manager; clears the target, which tells a
    // composite action that is stepping right now to run nothing more.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies progress t in [0, 1]; t = 1 lands exactly on the end values.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* originalTarget_ = nullptr;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteAction* clone() const override = 0;
    // Applies the state `time` seconds after the start: update(time / duration), and exactly update(1)
    // once the time reaches the end. Sequences, spawns and repeats override it so that they hand exact
    // times down to their children instead of rounded progress values.
    virtual void updateAtTime(double time);
    bool reachesEnd(double time) const { return time >= duration_ - kTimeEpsilon; }

protected:
    float duration_ = 0.0f;
};

class TimedAction : public FiniteAction {
public:
    bool initWithDuration(float duration);
    TimedAction* clone() const override = 0;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0.0;
    bool started_ = false;
};

class InstantAction : public FiniteAction {
public:
    InstantAction* clone() const override = 0;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

private:
    bool done_ = false;
};

} // namespace engine

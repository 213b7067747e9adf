// Eased: runs an inner timed action along one of the curves of actions/Easing.h: the inner action is told
// the eased progress of the wrapper's own progress, and exactly 1 at the end.
//   Eased::create(Curve::BackOut, MoveBy::create(0.3f, {0, 40}))
//   Eased::create(Curve::PowerIn, action, 2.0f)       // the parameter is the power curves' rate
//   Eased::create(Curve::ElasticOut, action, 0.4f)    // ... and the elastic curves' period
#pragma once

#include "actions/Action.h"

namespace engine {

// The curve of an eased action. Values are fixed for readers of saved action descriptions.
enum class Curve : int {
    Linear = 0,
    SineIn = 1,
    SineOut = 2,
    SineInOut = 3,
    QuadraticIn = 4,
    QuadraticOut = 5,
    QuadraticInOut = 6,
    CubicIn = 7,
    CubicOut = 8,
    CubicInOut = 9,
    ExponentialIn = 10,
    ExponentialOut = 11,
    ExponentialInOut = 12,
    BackIn = 13,
    BackOut = 14,
    BackInOut = 15,
    BounceIn = 16,
    BounceOut = 17,
    BounceInOut = 18,
    ElasticIn = 19,    // parameter: period
    ElasticOut = 20,   // parameter: period
    ElasticInOut = 21, // parameter: period
    PowerIn = 22,      // parameter: rate
    PowerOut = 23,     // parameter: rate
    PowerInOut = 24,   // parameter: rate
};

// The parameter a curve uses when none is given: the elastic period, or a rate of 1 (straight line).
float defaultCurveParameter(Curve curve);
// The curve's value at progress t in [0, 1].
float evaluateCurve(Curve curve, float t, float parameter);

class Eased : public TimedAction {
public:
    // Null when `action` is null.
    static Eased* create(Curve curve, TimedAction* action);
    static Eased* create(Curve curve, TimedAction* action, float parameter);
    ~Eased() override;
    Eased* clone() const override;
    TimedAction* getInnerAction() const { return inner_; }
    Curve getCurve() const { return curve_; }
    float getParameter() const { return parameter_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Eased() = default;

    TimedAction* inner_ = nullptr;
    Curve curve_ = Curve::Linear;
    float parameter_ = 1.0f;
};

} // namespace engine

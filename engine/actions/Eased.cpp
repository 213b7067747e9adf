/*
 * Wraps a timed action and feeds it eased progress. The wrapper copies the inner duration at
 * creation, forwards start and stop, and on each update maps its own progress through
 * evaluateCurve before passing it on. It holds a reference to the inner action from creation until
 * its destructor.
 */
#include "actions/Eased.h"

#include "actions/Easing.h"
#include "base/Log.h"

namespace engine {

float defaultCurveParameter(Curve curve) {
    switch (curve) {
    case Curve::ElasticIn:
    case Curve::ElasticOut:
    case Curve::ElasticInOut:
        return easing::kDefaultElasticPeriod;
    default:
        // A rate of 1 leaves the power curves straight, as t^1 = t; the remaining curves ignore
        // the parameter.
        return 1.0f;
    }
}

float evaluateCurve(Curve curve, float t, float parameter) {
    switch (curve) {
    case Curve::Linear:
        return easing::linear(t);
    case Curve::SineIn:
        return easing::sineIn(t);
    case Curve::SineOut:
        return easing::sineOut(t);
    case Curve::SineInOut:
        return easing::sineInOut(t);
    case Curve::QuadraticIn:
        return easing::quadraticIn(t);
    case Curve::QuadraticOut:
        return easing::quadraticOut(t);
    case Curve::QuadraticInOut:
        return easing::quadraticInOut(t);
    case Curve::CubicIn:
        return easing::cubicIn(t);
    case Curve::CubicOut:
        return easing::cubicOut(t);
    case Curve::CubicInOut:
        return easing::cubicInOut(t);
    case Curve::ExponentialIn:
        return easing::exponentialIn(t);
    case Curve::ExponentialOut:
        return easing::exponentialOut(t);
    case Curve::ExponentialInOut:
        return easing::exponentialInOut(t);
    case Curve::BackIn:
        return easing::backIn(t);
    case Curve::BackOut:
        return easing::backOut(t);
    case Curve::BackInOut:
        return easing::backInOut(t);
    case Curve::BounceIn:
        return easing::bounceIn(t);
    case Curve::BounceOut:
        return easing::bounceOut(t);
    case Curve::BounceInOut:
        return easing::bounceInOut(t);
    case Curve::ElasticIn:
        return easing::elasticIn(t, parameter);
    case Curve::ElasticOut:
        return easing::elasticOut(t, parameter);
    case Curve::ElasticInOut:
        return easing::elasticInOut(t, parameter);
    case Curve::PowerIn:
        return easing::powerIn(t, parameter);
    case Curve::PowerOut:
        return easing::powerOut(t, parameter);
    case Curve::PowerInOut:
        return easing::powerInOut(t, parameter);
    }
    // Reached only by a value that is no enumerator, such as a cast integer; progress then stays
    // linear.
    return t;
}

Eased* Eased::create(Curve curve, TimedAction* action) {
    return create(curve, action, defaultCurveParameter(curve));
}

Eased* Eased::create(Curve curve, TimedAction* action, float parameter) {
    if (!ENGINE_ASSERT(action, "the eased action must not be null")) {
        return nullptr;
    }
    auto* eased = new Eased();
    // Retained before the duration is set, so that the delete on the failure path gives the
    // reference back through the destructor.
    assignRetained(eased->inner_, action);
    eased->curve_ = curve;
    eased->parameter_ = parameter;
    if (!eased->initWithDuration(action->getDuration())) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

Eased::~Eased() {
    if (inner_) {
        inner_->release();
    }
}

Eased* Eased::clone() const {
    // The copy gets its own inner action, and the parameter is passed explicitly so that a custom
    // one is not replaced by the curve's default.
    return create(curve_, inner_->clone(), parameter_);
}

void Eased::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Eased::stop() {
    // Stops in the reverse of the start order, the inner action first.
    inner_->stop();
    TimedAction::stop();
}

void Eased::update(float t) {
    // The last step bypasses the curve because float rounding could leave the inner action just
    // short of its end or past it. Earlier steps may leave [0, 1]: BackIn at 0.5 gives about
    // -0.088.
    inner_->update(t >= 1.0f ? 1.0f : evaluateCurve(curve_, t, parameter_));
}

} // namespace engine

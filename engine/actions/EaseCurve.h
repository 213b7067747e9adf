// EaseCurve: an ease action over one of the fixed curves of actions/Easing.h, with a name for each:
// EaseSineIn::create(MoveBy::create(...)) and so on.
#pragma once

#include "actions/ActionEase.h"
#include "actions/Easing.h"

namespace engine {

// The curve is a template argument, so each alias below is a separate type and no object stores a
// function pointer.
template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
public:
    // Null when `action` is null.
    static EaseCurve* create(ActionInterval* action) {
        auto* ease = new EaseCurve();
        if (!ease->initWithAction(action)) {
            // Plain delete is right here because the object is not yet in the autorelease pool;
            // registering it before this check would leave the pool with a dangling pointer.
            delete ease;
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }
    // The inner action is cloned too, so that the two wrappers do not drive one shared inner
    // action.
    EaseCurve* clone() const override { return create(inner_->clone()); }

protected:
    // The result is not clamped: backOut(0.5) is about 1.088, so an inner action can be given
    // progress past 1.
    float ease(float t) const override { return Curve(t); }
};

using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseQuadraticActionIn = EaseCurve<easing::quadraticIn>;
using EaseQuadraticActionOut = EaseCurve<easing::quadraticOut>;
using EaseQuadraticActionInOut = EaseCurve<easing::quadraticInOut>;
using EaseCubicActionIn = EaseCurve<easing::cubicIn>;
using EaseCubicActionOut = EaseCurve<easing::cubicOut>;
using EaseCubicActionInOut = EaseCurve<easing::cubicInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut>;

} // namespace engine

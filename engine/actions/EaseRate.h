// EaseRate: an ease action over a power curve of actions/Easing.h with its rate (exponent):
// EaseIn::create(action, 2) runs along t^2, EaseInOut::create(action, r) along its in-out form.
#pragma once

#include "actions/ActionEase.h"
#include "actions/Easing.h"

namespace engine {

template <float (*Curve)(float, float)>
class EaseRate : public ActionEase {
public:
    // Null when `action` is null.
    static EaseRate* create(ActionInterval* action, float rate) {
        auto* ease = new EaseRate();
        if (!ease->initWithAction(action)) {
            delete ease;
            return nullptr;
        }
        ease->rate_ = rate;
        ease->autorelease();
        return ease;
    }
    EaseRate* clone() const override { return create(inner_->clone(), rate_); }
    float getRate() const { return rate_; }

protected:
    float ease(float t) const override { return Curve(t, rate_); }

private:
    float rate_ = 1.0f;
};

using EaseIn = EaseRate<easing::powerIn>;
using EaseOut = EaseRate<easing::powerOut>;
using EaseInOut = EaseRate<easing::powerInOut>;

} // namespace engine

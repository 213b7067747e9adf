// EaseElastic: an ease action over an elastic curve of actions/Easing.h with its period (0.3 unless
// given): EaseElasticOut::create(ScaleTo::create(0.4f, 1.0f)).
#pragma once

#include "actions/ActionEase.h"
#include "actions/Easing.h"

namespace engine {

template <float (*Curve)(float, float)>
class EaseElastic : public ActionEase {
public:
    // Null when `action` is null.
    static EaseElastic* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod) {
        auto* ease = new EaseElastic();
        if (!ease->initWithAction(action)) {
            delete ease;
            return nullptr;
        }
        ease->period_ = period;
        ease->autorelease();
        return ease;
    }
    EaseElastic* clone() const override { return create(inner_->clone(), period_); }
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override { return Curve(t, period_); }

private:
    float period_ = easing::kDefaultElasticPeriod;
};

using EaseElasticIn = EaseElastic<easing::elasticIn>;
using EaseElasticOut = EaseElastic<easing::elasticOut>;
using EaseElasticInOut = EaseElastic<easing::elasticInOut>;

} // namespace engine

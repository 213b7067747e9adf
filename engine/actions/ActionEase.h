// ActionEase: wraps an interval action and runs it along an easing curve: the inner action is told the
// eased progress of the wrapper's own progress, and exactly 1 at the end. The curve comes from a derived
// class (EaseCurve, EaseRate, EaseElastic).
#pragma once

#include "actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    ActionInterval* getInnerAction() const { return inner_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    ActionInterval* inner_ = nullptr;
};

} // namespace engine

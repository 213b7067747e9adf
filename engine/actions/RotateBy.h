// RotateBy: turns the target in the plane by an angle (degrees, clockwise) over a duration.
#pragma once

#include "actions/Action.h"

namespace engine {

class RotateBy : public TimedAction {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

} // namespace engine

// RotateTo: turns the target in the plane (degrees, clockwise) to an angle, the short way round from
// its rotation when the action starts; it ends on the given angle exactly.
#pragma once

#include "actions/Action.h"

namespace engine {

class RotateTo : public TimedAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

} // namespace engine

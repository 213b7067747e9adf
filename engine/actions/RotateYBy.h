// RotateYBy: turns the target about the vertical axis by an angle in degrees over a duration, the way a
// card flips; RotateYBy::create(d, -360) is one full turn. Nodes draw the turn without perspective.
#pragma once

#include "actions/Action.h"

namespace engine {

class RotateYBy : public TimedAction {
public:
    static RotateYBy* create(float duration, float degrees);
    RotateYBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

} // namespace engine

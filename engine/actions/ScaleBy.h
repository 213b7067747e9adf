// ScaleBy: multiplies the target's x and y scale by factors over a duration.
#pragma once

#include "actions/Action.h"

namespace engine {

class ScaleBy : public TimedAction {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float factorX_ = 1.0f;
    float factorY_ = 1.0f;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

} // namespace engine

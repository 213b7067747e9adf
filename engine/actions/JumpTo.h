// JumpTo: hops the target from where it is when the action starts to a position, in a number of
// parabolic jumps of a given height. With no duration it places the target at once.
#pragma once

#include "actions/Action.h"
#include "base/Vec2.h"

namespace engine {

class JumpTo : public TimedAction {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 start_;
};

} // namespace engine

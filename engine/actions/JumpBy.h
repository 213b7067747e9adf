// JumpBy: moves the target by a displacement in a number of parabolic hops of a given height; it stacks
// with other moves by offsets like MoveBy.
#pragma once

#include "actions/Action.h"
#include "base/Vec2.h"

namespace engine {

class JumpBy : public TimedAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 start_;
    // Where this action last put the target: a change since then came from elsewhere (another move, the
    // game) and is added to the start, so that moves by offsets stack.
    Vec2 previous_;
};

} // namespace engine

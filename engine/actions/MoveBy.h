// MoveBy: moves the target by a displacement over a duration. Moves by offsets stack: several can run on
// one node at once, and a position set meanwhile by someone else shifts the path.
#pragma once

#include "actions/Action.h"
#include "base/Vec2.h"

namespace engine {

class MoveBy : public TimedAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    Vec2 start_;
    // Where this action last put the target: a change since then came from elsewhere (another move, the
    // game) and is added to the start, so that moves by offsets stack.
    Vec2 previous_;
};

} // namespace engine

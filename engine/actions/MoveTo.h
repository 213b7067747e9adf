// MoveTo: moves the target in a straight line from where it is when the action starts to a position.
#pragma once

#include "actions/Action.h"
#include "base/Vec2.h"

namespace engine {

class MoveTo : public TimedAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    Vec2 start_;
};

} // namespace engine

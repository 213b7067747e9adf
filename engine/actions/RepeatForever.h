// RepeatForever: runs an action over and over until it is stopped. The time a step carries past the end
// of a round goes to the next round, so the rounds keep their period without drift; an action without
// duration runs once per step.
#pragma once

#include "actions/Action.h"

namespace engine {

class RepeatForever : public TimedAction {
public:
    static RepeatForever* create(TimedAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    TimedAction* inner_ = nullptr;
};

} // namespace engine

// Repeat: runs an action a number of times one after another, restarting it from the target's state at
// each new round; the time a step carries past the end of a round goes to the next one, and each round
// ends with update(1).
#pragma once

#include "actions/Action.h"

namespace engine {

class Repeat : public TimedAction {
public:
    static Repeat* create(FiniteAction* action, unsigned int times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

private:
    FiniteAction* inner_ = nullptr;
    unsigned int times_ = 0;
    // Rounds ended since the repeat started.
    unsigned int ended_ = 0;
};

} // namespace engine

// Spawn: runs actions side by side, all started together; it lasts as long as the longest, and each
// action ends with update(1) in the step that reaches its own duration.
#pragma once

#include "actions/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Spawn : public TimedAction {
public:
    // Null entries are skipped with an assertion.
    static Spawn* create(std::initializer_list<FiniteAction*> actions);
    static Spawn* create(const std::vector<FiniteAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

private:
    void initWithActions(const std::vector<FiniteAction*>& actions);

    std::vector<FiniteAction*> actions_;
    // Whether each action has ended since the spawn started.
    std::vector<bool> ended_;
};

} // namespace engine

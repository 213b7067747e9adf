// Sequence: runs actions one after another. Each starts when the one before it ends, within the same
// step: the time a step carries past the end of one action goes to the next, and zero-duration actions
// (instants, zero delays) at a boundary all run in the step that reaches it. Every action ends with
// update(1). Progress does not move back into an action that has already ended.
#pragma once

#include "actions/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Sequence : public TimedAction {
public:
    // Null entries are skipped with an assertion.
    static Sequence* create(std::initializer_list<FiniteAction*> actions);
    static Sequence* create(const std::vector<FiniteAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

private:
    void initWithActions(const std::vector<FiniteAction*>& actions);

    struct Part {
        FiniteAction* action;
        // Seconds from the start of the sequence.
        double start;
    };
    // Kept together so that a step reads one block.
    std::vector<Part> parts_;
    // The first action that has not ended, and whether it has been started.
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine

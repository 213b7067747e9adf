// Call: calls a stored callable once, either with no argument or with the node that runs the action.
// A callable that needs an object alive captures a RefPtr to it.
#pragma once

#include "actions/Action.h"

#include <functional>

namespace engine {

class Call : public InstantAction {
public:
    static Call* create(std::function<void()> function);
    static Call* create(std::function<void(Node*)> function);
    Call* clone() const override;
    void update(float t) override;

private:
    Call() = default;

    std::function<void()> function_;
    std::function<void(Node*)> nodeFunction_;
};

} // namespace engine

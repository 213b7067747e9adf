/*
 * Runs one stored function, with or without the node as its argument, when InstantAction::step()
 * calls update(); clone() copies whichever is set, and a Call holding an empty function does
 * nothing.
 */
#include "actions/Call.h"

namespace engine {

Call* Call::create(std::function<void()> function) {
    auto* action = new Call();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

Call* Call::create(std::function<void(Node*)> function) {
    auto* action = new Call();
    action->nodeFunction_ = std::move(function);
    action->autorelease();
    return action;
}

Call* Call::clone() const {
    return nodeFunction_ ? create(nodeFunction_) : create(function_);
}

void Call::update(float /*t*/) {
    if (nodeFunction_) {
        nodeFunction_(getTarget());
    } else if (function_) {
        function_();
    }
}

} // namespace engine

/*
 * Runs one stored call on each update. The overload of create that built the action decides the
 * path: a non-null callTarget_ marks the member form, and clone, update and the destructor branch
 * on it.
 */
#include "actions/CallFunc.h"

#include "base/Log.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!ENGINE_ASSERT(target && selector, "call target and member function must not be null")) {
        return nullptr;
    }
    auto* action = new CallFunc();
    assignRetained(action->callTarget_, target);
    action->selector_ = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() {
    if (callTarget_) {
        callTarget_->release();
    }
}

CallFunc* CallFunc::clone() const {
    return callTarget_ ? create(callTarget_, selector_) : create(function_);
}

void CallFunc::update(float /*t*/) {
    if (callTarget_) {
        (callTarget_->*selector_)();
    } else if (function_) {
        // An empty callable is skipped, because invoking an empty std::function throws.
        function_();
    }
}

} // namespace engine

/*
 * Hands target_, the node running the action, to a member function or a callable on each update. A
 * non-null callTarget_ selects the member form in update, clone and the destructor.
 */
#include "actions/CallFuncN.h"

#include "base/Log.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!ENGINE_ASSERT(target && selector, "call target and member function must not be null")) {
        return nullptr;
    }
    auto* action = new CallFuncN();
    assignRetained(action->callTarget_, target);
    action->selector_ = selector;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

CallFuncN::~CallFuncN() {
    if (callTarget_) {
        callTarget_->release();
    }
}

CallFuncN* CallFuncN::clone() const {
    // The copy retains the target for itself; a callable is copied together with its captured
    // state.
    return callTarget_ ? create(callTarget_, selector_) : create(function_);
}

void CallFuncN::update(float /*t*/) {
    if (callTarget_) {
        (callTarget_->*selector_)(target_);
    } else if (function_) {
        function_(target_);
    }
}

} // namespace engine

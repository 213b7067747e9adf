/*
 * Calls a member function with the running node and a raw pointer on each update.
 */
#include "actions/CallFuncND.h"

#include "base/Log.h"

namespace engine {

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    if (!ENGINE_ASSERT(target && selector, "call target and member function must not be null")) {
        return nullptr;
    }
    auto* action = new CallFuncND();
    assignRetained(action->callTarget_, target);
    action->selector_ = selector;
    action->data_ = data;
    action->autorelease();
    return action;
}

CallFuncND::~CallFuncND() {
    // Needs no null test, since create refuses a null target before it allocates.
    callTarget_->release();
}

CallFuncND* CallFuncND::clone() const {
    // Both copies share one data pointer, so what it points to must outlive their calls.
    return create(callTarget_, selector_, data_);
}

void CallFuncND::update(float /*t*/) {
    (callTarget_->*selector_)(target_, data_);
}

} // namespace engine

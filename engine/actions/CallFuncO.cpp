/*
 * Calls a member function with one stored object on each update; the running node is not passed.
 */
#include "actions/CallFuncO.h"

#include "base/Log.h"

namespace engine {

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    if (!ENGINE_ASSERT(target && selector, "call target and member function must not be null")) {
        return nullptr;
    }
    auto* action = new CallFuncO();
    assignRetained(action->callTarget_, target);
    action->selector_ = selector;
    // Unlike the target, the object may be null: update then passes null on, and the destructor
    // skips its release.
    assignRetained(action->object_, object);
    action->autorelease();
    return action;
}

CallFuncO::~CallFuncO() {
    callTarget_->release();
    if (object_) {
        object_->release();
    }
}

CallFuncO* CallFuncO::clone() const {
    return create(callTarget_, selector_, object_);
}

void CallFuncO::update(float /*t*/) {
    (callTarget_->*selector_)(object_);
}

} // namespace engine

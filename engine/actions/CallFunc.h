// CallFunc: calls, once, either a member function without arguments of a target object (retained for
// as long as the action lives) or a stored callable.
#pragma once

#include "actions/Action.h"
#include "base/Selectors.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;
    CallFunc* clone() const override;
    void update(float t) override;

private:
    Ref* callTarget_ = nullptr;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> function_;
};

} // namespace engine

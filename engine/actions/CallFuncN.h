// CallFuncN: calls, once, a member function of a target object (retained for as long as the action
// lives) or a stored callable with the node that runs the action.
#pragma once

#include "actions/Action.h"
#include "base/Selectors.h"

#include <functional>

namespace engine {

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    ~CallFuncN() override;
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    Ref* callTarget_ = nullptr;
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> function_;
};

} // namespace engine

// CallFuncO: calls, once, a member function of a target object with an object argument; both the target
// and the argument are retained for as long as the action lives.
#pragma once

#include "actions/Action.h"
#include "base/Selectors.h"

namespace engine {

class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;
    CallFuncO* clone() const override;
    void update(float t) override;

private:
    Ref* callTarget_ = nullptr;
    SEL_CallFuncO selector_ = nullptr;
    Ref* object_ = nullptr;
};

} // namespace engine

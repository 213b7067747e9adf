// CallFuncND: calls, once, a member function of a target object (retained for as long as the action
// lives) with the node that runs the action and a pointer of data given at creation (not owned).
#pragma once

#include "actions/Action.h"
#include "base/Selectors.h"

namespace engine {

class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    ~CallFuncND() override;
    CallFuncND* clone() const override;
    void update(float t) override;

private:
    Ref* callTarget_ = nullptr;
    SEL_CallFuncND selector_ = nullptr;
    void* data_ = nullptr;
};

} // namespace engine

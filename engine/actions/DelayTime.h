// DelayTime: does nothing for a duration; the pause between the parts of a sequence.
#pragma once

#include "actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

} // namespace engine

// Delay: does nothing for a duration; the pause between the parts of a sequence.
#pragma once

#include "actions/Action.h"

namespace engine {

class Delay : public TimedAction {
public:
    static Delay* create(float duration);
    Delay* clone() const override;
};

} // namespace engine

// Show: makes the target visible at once.
#pragma once

#include "actions/Action.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

} // namespace engine

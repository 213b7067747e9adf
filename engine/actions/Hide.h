// Hide: makes the target invisible at once.
#pragma once

#include "actions/Action.h"

namespace engine {

class Hide : public InstantAction {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

} // namespace engine

// FadeTo: changes the target's opacity from its value when the action starts to a given one.
#pragma once

#include "actions/Action.h"

#include <cstdint>

namespace engine {

class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithOpacity(float duration, std::uint8_t opacity);

private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

} // namespace engine

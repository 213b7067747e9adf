// TintTo: changes the target's colour from its colour when the action starts to a given one.
#pragma once

#include "actions/Action.h"
#include "base/Color.h"

namespace engine {

class TintTo : public TimedAction {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

} // namespace engine

// Blink: hides and shows the target `times` times over a duration, each blink hidden for its first
// half; when it ends (or is stopped) the target's visibility is what it was when the action started.
#pragma once

#include "actions/Action.h"

namespace engine {

class Blink : public TimedAction {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

} // namespace engine

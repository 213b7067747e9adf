// Place: puts the target at a position at once.
#pragma once

#include "actions/Action.h"
#include "base/Vec2.h"

namespace engine {

class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

} // namespace engine

// FadeOut: fades the target to opacity 0; it stays visible.
#pragma once

#include "actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

} // namespace engine

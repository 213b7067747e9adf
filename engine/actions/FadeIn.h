// FadeIn: fades the target to full opacity from its opacity when the action starts.
#pragma once

#include "actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

} // namespace engine

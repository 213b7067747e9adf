// Layer: a node that covers the design area and is placed by its lower-left corner, used to group a
// screen's content.
#pragma once

#include "scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }
};

} // namespace engine

// Scene: the root of what the stage shows. It covers the design area and is placed by its lower-left
// corner.
#pragma once

#include "scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }
    // Transitions stand between two scenes and take over their enter and exit calls from the stage.
    virtual bool isTransition() const { return false; }
};

} // namespace engine

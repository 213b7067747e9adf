/*
 * Sets a scene up with the design size, read once in init, and an anchor at its middle.
 */
#include "scene/Scene.h"

#include "scene/NodeServices.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setPlacedByCorner(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(NodeServices::designSize());
    return true;
}

} // namespace engine

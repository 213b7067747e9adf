#include "scene/Scene.h"

#include "core/Stage.h"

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
    setContentSize(Stage::getInstance()->getDesignSize());
    return true;
}

} // namespace engine

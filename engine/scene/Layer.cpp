#include "scene/Layer.h"

#include "core/Stage.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setPlacedByCorner(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Stage::getInstance()->getDesignSize());
    return true;
}

} // namespace engine

/*
 * Creates autoreleased layers that are placed by their corner, anchored at the middle and given
 * the design size.
 */
#include "scene/Layer.h"

#include "scene/NodeServices.h"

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
    setContentSize(NodeServices::designSize());
    return true;
}

} // namespace engine

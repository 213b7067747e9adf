/*
 * Builds a layer of one plain colour: both factories end in initWithColor, which splits the RGBA
 * value into the node's colour and its opacity.
 */
#include "scene/LayerColor.h"

#include "core/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    // Alpha becomes ordinary node opacity, so a parent that cascades opacity scales it: 128 under
    // 128 displays as 64.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* /*renderer*/, const AffineTransform& /*worldTransform*/) {
    // Filled by the renderer's colour quads.
}

} // namespace engine

/*
 * Draws one solid rectangle covering its content size. The colour given at creation is split into
 * the node's colour and opacity, and draw builds the quad afresh from the displayed values, so
 * later changes to either show without any cached state to refresh.
 */
#include "scene/SolidLayer.h"

#include "render/Renderer.h"
#include "scene/NodeServices.h"

namespace engine {

SolidLayer* SolidLayer::create(const Color4B& color) {
    Size size = NodeServices::designSize();
    return create(color, size.width, size.height);
}

SolidLayer* SolidLayer::create(const Color4B& color, float width, float height) {
    auto* layer = new SolidLayer();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool SolidLayer::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize(Size(width, height));
    // The node colour has three channels, so alpha travels separately as the opacity.
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void SolidLayer::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    const Size& size = getContentSize();
    if (!renderer || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    // One untextured quad in the premultiplied displayed colour.
    const Color3B& color = getDisplayedColor();
    const unsigned int opacity = getDisplayedOpacity();
    // Red 200 at opacity 128 gives 200 * 128 / 255 = 100; the unsigned int holds the product
    // before the narrowing cast.
    const Color4B premultiplied(static_cast<std::uint8_t>(color.r * opacity / 255),
                                static_cast<std::uint8_t>(color.g * opacity / 255),
                                static_cast<std::uint8_t>(color.b * opacity / 255),
                                static_cast<std::uint8_t>(opacity));
    Quad quad;
    quad.bl = {worldTransform.apply(Vec2(0, 0)), premultiplied, Vec2(0, 0)};
    quad.br = {worldTransform.apply(Vec2(size.width, 0)), premultiplied, Vec2(1, 0)};
    quad.tl = {worldTransform.apply(Vec2(0, size.height)), premultiplied, Vec2(0, 1)};
    quad.tr = {worldTransform.apply(Vec2(size.width, size.height)), premultiplied, Vec2(1, 1)};
    DrawState state;
    // White texels leave the vertex colour unchanged when multiplied, so the texture coordinates
    // have no visible effect.
    state.texture = renderer->getWhiteTexture();
    state.blend = blend_;
    renderer->drawQuads(&quad, 1, state);
}

} // namespace engine

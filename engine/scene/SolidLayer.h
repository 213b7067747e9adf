// SolidLayer: a layer filled with one colour; its opacity is the colour's alpha.
#pragma once

#include "render/BlendFunc.h"
#include "scene/Layer.h"

namespace engine {

class SolidLayer : public Layer {
public:
    // Covers the design area.
    static SolidLayer* create(const Color4B& color);
    static SolidLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* getTypeName() const override { return "SolidLayer"; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine

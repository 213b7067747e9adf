// Sprite: a node that shows a rectangle of a texture (a whole picture, a part of it or a frame of a
// sheet, rotated frames included), tinted by its displayed colour and opacity, flipped on request,
// composed with its blend function and drawn with the standard program or its own program state.
// Uses: scene/ (Node, textures, frames), render/ (the renderer).
#pragma once

#include "base/RefPtr.h"
#include "render/BlendFunc.h"
#include "render/Quad.h"
#include "render/Renderer.h"
#include "render/ShaderBinding.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/SheetFrame.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    // A picture file through the texture library; null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createFromFrame(SheetFrame* frame);
    // A frame of a loaded sheet; null (logged) when no frame has that name.
    static Sprite* createFromFrameName(const std::string& name);
    const char* getTypeName() const override { return "Sprite"; }

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    bool initWithFrame(SheetFrame* frame);

    // Changes the texture and keeps the texture rectangle (a sprite without a rectangle takes the
    // whole texture). The blend function follows the texture's alpha kind.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in texture pixels; the content size becomes `untrimmedSize`.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    void setFrame(SheetFrame* frame);
    void setFrame(const std::string& name);

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { drawState_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return drawState_.blend; }
    // A program of its own with its uniform values; null returns to the standard program.
    void setShaderBinding(ShaderBinding* state) {
        programState_ = state;
        drawState_.programState = state;
    }
    ShaderBinding* getShaderBinding() const { return programState_.get(); }

    // The four corners in node space as they are drawn.
    const Quad& getQuad() const { return quad_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Sprite() = default;
    void updateColor() override;

private:
    void updateQuadPositions();
    void updateQuadTexCoords();
    // The world-space quad from the node-space quad and `world`.
    void placeWorldQuad(const AffineTransform& world);
    // Brings the world-space quad up to date for a draw with `worldTransform`.
    void updateWorldQuad(const AffineTransform& worldTransform);
    [[gnu::noinline]] void placeTurnedWorldQuad(const AffineTransform& world);

    // What a frame's draw reads first (the fields of a moving sprite's draw together, after the node's).
    RefPtr<Texture> texture_;
    // A texture and a rectangle with an area: something to draw.
    bool showsQuad_ = false;
    bool worldQuadStale_ = true;
    // What the sprite is drawn with: its blend function and program state; the texture's name is read
    // at each draw (a texture made again on a new context has a new one).
    DrawState drawState_;
    // The quad in world space as last drawn, and what it was drawn with: the stamp of the node's world
    // transform when drawn in its place (stamps start at 1), or 0 and the transform handed down. A sprite
    // that did not move or change is handed over as it stands.
    std::uint64_t worldQuadStamp_ = 0;
    Quad quad_{};
    Quad worldQuad_{};
    AffineTransform worldQuadTransform_;

    RefPtr<ShaderBinding> programState_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine

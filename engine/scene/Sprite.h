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

#include <cstdint>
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

    void setBlendFunc(const BlendFunc& blend) {
        drawState_.blend = blend;
        keyBits_ = drawState_.keyWithoutTexture();
    }
    const BlendFunc& getBlendFunc() const { return drawState_.blend; }
    // A program of its own with its uniform values; null returns to the standard program.
    void setShaderBinding(ShaderBinding* state) {
        programState_ = state;
        drawState_.programState = state;
        keyBits_ = drawState_.keyWithoutTexture();
    }
    ShaderBinding* getShaderBinding() const { return programState_.get(); }

    // A leaf in its place (the common case) brings its world transform and world quad up to date and
    // hands the quad over in one step; with children, or away from its place, it visits as any node.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;
    // Final: the one-step visit above draws the quad itself.
    void draw(Renderer* renderer, const AffineTransform& worldTransform) final;

protected:
    Sprite() = default;
    void updateColor() override;

private:
    void updateQuadPositions();
    void updateQuadTexCoords();
    // The world quad's corners from the node-space rectangle and `world`.
    void placeWorldQuad(const AffineTransform& world) {
        if (!world.isUnturned()) {
            placeTurnedWorldQuad(world);
            return;
        }
        placeUnturnedWorldQuad(world.a, world.d, world.tx, world.ty);
    }
    // The corners with an unturned world transform of scales `a`, `d` and translation (`tx`, `ty`).
    void placeUnturnedWorldQuad(float a, float d, float tx, float ty) {
        // The corners share two x and two y values, so two products a coordinate do (the terms of b and c
        // are zero and add nothing).
        const float x1 = a * corner1_.x + tx;
        const float x2 = a * corner2_.x + tx;
        const float y1 = d * corner1_.y + ty;
        const float y2 = d * corner2_.y + ty;
        worldQuad_.bl.position = {x1, y1};
        worldQuad_.br.position = {x2, y1};
        worldQuad_.tl.position = {x1, y2};
        worldQuad_.tr.position = {x2, y2};
    }
    [[gnu::noinline]] void placeTurnedWorldQuad(const AffineTransform& world);
    // Hands the world quad over with the sprite's state where it does not join the batch being filled.
    [[gnu::noinline]] void startBatch(Renderer* renderer);
    // Hands the world quad over: into the batch being filled where the keys match, else as a new batch.
    void handOverQuad(Renderer* renderer) {
        if (!renderer->joinBatch(keyBits_ | texture_->getName(), worldQuad_)) {
            startBatch(renderer);
        }
    }
    // The visit of a sprite with children, away from its place, hidden, without a quad, or drawn with its
    // world transform stored (turned, under a turned parent, or asked for since it moved): out of line, so
    // that the common path keeps no stack frame.
    [[gnu::noinline]] void visitGenerally(Renderer* renderer, const AffineTransform& parentTransform,
                                          bool parentDirty);
    // The world quad for a draw in the sprite's place, with its cached world transform `world`: the quad
    // of the last draw stands while the transform it was placed with does (its stamp says so).
    void placeWorldQuadInPlace(const AffineTransform& world) {
        if (worldQuadStamp_ != getWorldTransformStamp()) {
            worldQuadStamp_ = getWorldTransformStamp();
            placedAway_ = false;
            placeWorldQuad(world);
        }
    }
    // The world quad for a draw away from the sprite's place, with `worldTransform` handed down.
    void placeWorldQuadAway(const AffineTransform& worldTransform);

    // What a frame's draw reads and writes comes first, after the node's fields, in the order it does.
    RefPtr<Texture> texture_;
    // The state's batch key without the texture's name (DrawState::keyWithoutTexture).
    std::uint64_t keyBits_ = DrawState().keyWithoutTexture();
    // The stamp of the node's world transform the world quad's corners were placed with in the sprite's
    // place (stamps start at 1), 0 when they were not.
    std::uint64_t worldQuadStamp_ = 0;
    // A texture and a rectangle with an area: something to draw.
    bool showsQuad_ = false;
    // The world quad's corners were placed away from the sprite's place with `awayTransform_`.
    bool placedAway_ = false;
    // The quad's lower-left and upper-right corners in node space (the quad is a rectangle there).
    Vec2 corner1_;
    Vec2 corner2_;
    // The quad as it is drawn: corners in world space as last placed, the vertex colours and the texture
    // coordinates (kept here alone).
    Quad worldQuad_{};

    // What the sprite is drawn with when its quad starts a batch: its blend function and program state;
    // the texture's name is read at each draw (a texture made again on a new context has a new one).
    DrawState drawState_;
    AffineTransform awayTransform_;
    RefPtr<ShaderBinding> programState_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine

/*
 * Keeps one textured quad ready for the renderer and redoes just the parts a change touches.
 * Setters update the node-space corners, the texture coordinates or the vertex colours; the world
 * corners are placed later, when the sprite is visited or drawn, and are reused while the
 * transform they were placed with still holds. visit has a short path for a leaf in its place and
 * leaves other cases to visitGenerally, while draw also handles transforms handed down from
 * elsewhere. Every route that shows the quad ends in handOverQuad, which joins the batch being
 * filled or starts a new one.
 */
#include "scene/Sprite.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/TextureLibrary.h"
#include "scene/NodeServices.h"
#include "scene/SheetLibrary.h"

#include <utility>

namespace engine {

namespace {

// Shared end of the factories: a sprite whose `init` fails is released and null returned,
// otherwise it goes to the autorelease pool. Callers get no reference of their own and must retain
// the sprite, or add it to a parent, to keep it.
template <typename Init>
Sprite* make(Sprite* sprite, Init init) {
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // Tested here as well as in initWithTexture because the content size is read from the texture
    // before that method runs.
    if (!ENGINE_ASSERT(texture, "sprite from no texture")) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createFromFrame(SheetFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFrame(frame); });
}

Sprite* Sprite::createFromFrameName(const std::string& name) {
    SheetLibrary* sheets = NodeServices::sheets();
    // The sheet library may be absent, which is treated like an unknown name: logged, and null
    // returned.
    SheetFrame* frame = sheets ? sheets->findFrame(name) : nullptr;
    if (!frame) {
        ENGINE_LOG_ERROR("%s: no sprite frame of that name is loaded", name.c_str());
        return nullptr;
    }
    return createFromFrame(frame);
}

bool Sprite::init() {
    Node::init();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The vertex colours start out as zeros, which would be fully transparent; this fills them
    // from the displayed colour and opacity.
    updateColor();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    TextureLibrary* textures = NodeServices::textures();
    Texture* texture = textures ? textures->load(file) : nullptr;
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!ENGINE_ASSERT(texture, "sprite from no texture")) {
        return false;
    }
    init();
    // With no rectangle set yet, setTexture first takes the whole texture; the setTextureRect call
    // after it puts the wanted part in place, so the order matters.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFrame(SheetFrame* frame) {
    if (!ENGINE_ASSERT(frame, "sprite from no frame")) {
        return false;
    }
    init();
    setFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // This replaces a blend function set earlier, so a custom one has to be set after the texture.
    // No texture counts as premultiplied, as it does in updateColor.
    setBlendFunc(!texture || texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                              : BlendFunc::ALPHA_NON_PREMULTIPLIED);
    if (texture && rect_.size == Size::ZERO) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        // The rectangle is kept in pixels, so a texture of another size needs new coordinates
        // although the corners stay. This call also turns showsQuad_ off when the texture is null.
        updateQuadTexCoords();
    }
    // The new texture may differ in its alpha kind, which decides whether the vertex colours are
    // multiplied by the opacity.
    updateColor();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // Must come before updateQuadPositions, which centres the rectangle in the content size.
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateQuadTexCoords();
}

void Sprite::setFrame(SheetFrame* frame) {
    if (!ENGINE_ASSERT(frame, "no sprite frame")) {
        return;
    }
    // Stored before setTextureRect below, which works out the corners from it.
    frameOffset_ = frame->getOffset();
    // A frame from the same texture leaves the blend function and colours alone, so stepping
    // through the frames of one sheet keeps a custom blend function.
    if (frame->getTexture() != texture_.get()) {
        texture_ = frame->getTexture();
        setBlendFunc(texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED);
        updateColor();
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setFrame(const std::string& name) {
    SheetLibrary* sheets = NodeServices::sheets();
    SheetFrame* frame = sheets ? sheets->findFrame(name) : nullptr;
    if (!frame) {
        ENGINE_LOG_ERROR("%s: no sprite frame of that name is loaded", name.c_str());
        return;
    }
    setFrame(frame);
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) {
        return;
    }
    // Both halves are needed: the corners move because the trim offset is mirrored, and the
    // texture coordinates are swapped to mirror the picture itself.
    flippedX_ = flipped;
    updateQuadPositions();
    updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) {
        return;
    }
    flippedY_ = flipped;
    updateQuadPositions();
    updateQuadTexCoords();
}

void Sprite::updateQuadPositions() {
    // A trimmed frame sits inside the untrimmed picture by its offset, mirrored with the picture.
    const Size& size = getContentSize();
    const Vec2 offset(flippedX_ ? -frameOffset_.x : frameOffset_.x,
                      flippedY_ ? -frameOffset_.y : frameOffset_.y);
    // Centres the trimmed rectangle in the content size, then shifts it by the offset. For a 60x40
    // rectangle in a 100x80 picture with offset (5, -10), x runs from 5 + 20 = 25 to 85 and y from
    // -10 + 20 = 10 to 50. Flipped in x, it runs from 15 to 75, the mirror image within 100.
    const float x1 = offset.x + (size.width - rect_.size.width) * 0.5f;
    const float y1 = offset.y + (size.height - rect_.size.height) * 0.5f;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    corner1_ = {x1, y1};
    corner2_ = {x2, y2};
    showsQuad_ = texture_ && rect_.size.width > 0 && rect_.size.height > 0;
    // The world corners come from these: placed again at the next draw.
    worldQuadStamp_ = 0;
    placedAway_ = false;
    dropUnstoredPlacement();
}

void Sprite::updateQuadTexCoords() {
    // Worked out here as well as in updateQuadPositions because setTexture can reach this method
    // alone. It comes before the early return so that losing the texture hides the quad.
    showsQuad_ = texture_ && rect_.size.width > 0 && rect_.size.height > 0;
    if (!texture_) {
        return;
    }
    const float width = static_cast<float>(texture_->getPixelsWide());
    const float height = static_cast<float>(texture_->getPixelsHigh());
    // Texture row 0 is the picture's top row (t = 0).
    const Size stored = rectRotated_ ? Size(rect_.size.height, rect_.size.width) : rect_.size;
    const float left = rect_.origin.x / width;
    const float right = (rect_.origin.x + stored.width) / width;
    const float top = rect_.origin.y / height;
    const float bottom = (rect_.origin.y + stored.height) / height;
    Vec2 bl(left, bottom), br(right, bottom), tl(left, top), tr(right, top);
    if (rectRotated_) {
        // The picture is stored turned 90° clockwise: its left edge runs along the region's top edge.
        bl = Vec2(left, top);
        br = Vec2(left, bottom);
        tl = Vec2(right, top);
        tr = Vec2(right, bottom);
    }
    // The corners are named for the upright picture by now, rotation included, so flipping is a
    // plain swap of sides. With both flips the two swaps combine to a half turn.
    if (flippedX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flippedY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    worldQuad_.bl.texCoord = bl;
    worldQuad_.br.texCoord = br;
    worldQuad_.tl.texCoord = tl;
    worldQuad_.tr.texCoord = tr;
}

void Sprite::updateColor() {
    const Color3B& color = getDisplayedColor();
    const unsigned int opacity = getDisplayedOpacity();
    Color4B vertexColor(color, static_cast<std::uint8_t>(opacity));
    // Premultiplied textures need premultiplied vertex colours for the opacity to fade them.
    if (!texture_ || texture_->hasPremultipliedAlpha()) {
        // Integer arithmetic that rounds down: a channel of 200 at opacity 128 becomes 25600 / 255
        // = 100. At opacity 255 the channel is unchanged.
        vertexColor.r = static_cast<std::uint8_t>(color.r * opacity / 255);
        vertexColor.g = static_cast<std::uint8_t>(color.g * opacity / 255);
        vertexColor.b = static_cast<std::uint8_t>(color.b * opacity / 255);
    }
    worldQuad_.bl.color = vertexColor;
    worldQuad_.br.color = vertexColor;
    worldQuad_.tl.color = vertexColor;
    worldQuad_.tr.color = vertexColor;
}

// Under rotation or skew the corners no longer share x and y values, so each of the four is
// transformed by itself.
void Sprite::placeTurnedWorldQuad(const AffineTransform& world) {
    worldQuad_.bl.position = world.apply(corner1_);
    worldQuad_.br.position = world.apply(Vec2(corner2_.x, corner1_.y));
    worldQuad_.tl.position = world.apply(Vec2(corner1_.x, corner2_.y));
    worldQuad_.tr.position = world.apply(corner2_);
}

void Sprite::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    // A dirty parent, a sprite without a quad or a missing renderer rules out the short path. So
    // does a moved leaf for which placeUnstored returns false; those cases fall through to
    // visitGenerally.
    if (!parentDirty && showsQuad_ && renderer) {
        // In its place, as a leaf: not moved since it was last placed, the quad stands; moved unturned under
        // an unturned parent, the corners come straight from the parent's world transform and the sprite's
        // own, which is not stored. The quad's stamp may stay: the world transform is made again, with a new
        // stamp, before it is current.
        const LeafVisit leaf = leafVisit();
        if (leaf == LeafVisit::Unmoved ||
            (leaf == LeafVisit::Moved && placeUnstored([this](float a, float d, float tx, float ty) {
                 placeUnturnedWorldQuad(a, d, tx, ty);
                 // The corners now belong to the sprite's own place; a flag left set would let
                 // placeWorldQuadAway take them for ones placed with awayTransform_.
                 placedAway_ = false;
             }))) {
            handOverQuad(renderer);
            return;
        }
    }
    visitGenerally(renderer, parentTransform, parentDirty);
}

void Sprite::visitGenerally(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    // Node::visit does the full walk here, since this method handles no children or other
    // dependents itself.
    if (parentDirty || hasDependents()) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // A hidden sprite returns before its world transform is refreshed.
    if (!isVisible()) {
        return;
    }
    // Nothing to draw, but the sprite is visible and in its place, so its world transform is still
    // brought up to date.
    if (!showsQuad_ || !renderer) {
        refreshWorldTransform();
        return;
    }
    placeWorldQuadInPlace(refreshWorldTransform());
    handOverQuad(renderer);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!showsQuad_ || !renderer) {
        return;
    }
    // For the node's own cached transform the stamp tells cheaply whether the corners still hold;
    // one handed down from elsewhere has no stamp and is compared by value.
    if (isCachedWorldTransform(worldTransform)) {
        placeWorldQuadInPlace(worldTransform);
    } else {
        placeWorldQuadAway(worldTransform);
    }
    handOverQuad(renderer);
}

void Sprite::startBatch(Renderer* renderer) {
    // Reached by way of handOverQuad, whose callers have checked showsQuad_, so texture_ is set.
    // The name goes into the state just before the draw, as keyBits_ leaves it out.
    drawState_.texture = texture_->getName();
    renderer->drawQuads(&worldQuad_, 1, drawState_);
}

void Sprite::placeWorldQuadAway(const AffineTransform& worldTransform) {
    // Away from its place (a render texture's transform handed down) the transform itself is compared.
    if (placedAway_ && worldTransform == awayTransform_) {
        return;
    }
    dropUnstoredPlacement();
    awayTransform_ = worldTransform;
    placedAway_ = true;
    // The quad has one set of world corners, now overwritten; clearing the stamp makes the next
    // stamped draw in the sprite's place put them back.
    worldQuadStamp_ = 0;
    placeWorldQuad(worldTransform);
}

} // namespace engine

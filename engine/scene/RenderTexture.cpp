/*
 * Draws nodes into a texture by redirecting the stage's renderer. initWithSize makes the texture,
 * the framebuffer target and the sprite that shows it; begin pushes the target on the renderer and
 * end pops it, with drawing_ recording whether a pass is open. renderNode works only inside such a
 * pass, while newImage pushes and pops the target by itself to read the pixels. Without a renderer
 * or a target, drawing calls do nothing.
 */
#include "scene/RenderTexture.h"

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/NodeServices.h"
#include "scene/Sprite.h"
#include "system/Files.h"

namespace engine {

namespace {

// The renderer the stage draws frames with, or null while nothing is drawn.
Renderer* stageRenderer() {
    NodeServices* services = NodeServices::current();
    return services ? services->getRenderer() : nullptr;
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() {
    // An open pass is closed here, while target_ still exists, so the renderer is not left with a
    // destroyed framebuffer on its stack.
    if (drawing_) {
        end();
    }
}

bool RenderTexture::initWithSize(int width, int height) {
    Node::init();
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("render texture of %dx%d pixels: size must be positive", width, height);
        return false;
    }
    Texture* texture = Texture::createWithData(nullptr, width, height, true);
    if (!texture) {
        return false;
    }
    width_ = width;
    height_ = height;
    // A texture without a name gets no target, yet creation succeeds: the node keeps its size and
    // sprite, and begin returns early.
    if (texture->getName()) {
        target_ = std::make_unique<RenderTarget>();
        if (!target_->create(texture)) {
            return false;
        }
    }
    sprite_ = Sprite::createWithTexture(texture);
    sprite_->setFlippedY(true);
    addChild(sprite_);
    // The texture was created without pixel data, so it is cleared to transparent before anything
    // shows it.
    clear(0, 0, 0, 0);
    return true;
}

Texture* RenderTexture::getTexture() const {
    return sprite_->getTexture();
}

void RenderTexture::begin() {
    // With drawing switched off there is nothing to draw into.
    Renderer* renderer = stageRenderer();
    if (!renderer || !target_ || !ENGINE_ASSERT(!drawing_, "render texture begun twice")) {
        return;
    }
    renderer->pushRenderTarget(target_->getFramebuffer(), width_, height_);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // begin returns no result, so drawing_ tells whether there is a pass to clear.
    if (drawing_) {
        stageRenderer()->clearTarget(Color4F(r, g, b, a));
    }
}

void RenderTexture::end() {
    if (!drawing_) {
        return;
    }
    // Reset before the renderer is looked up, so the pass counts as ended even if the renderer has
    // gone.
    drawing_ = false;
    if (Renderer* renderer = stageRenderer()) {
        renderer->popRenderTarget();
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    if (drawing_) {
        end();
    }
}

void RenderTexture::renderNode(Node* node) {
    if (!ENGINE_ASSERT(node, "no node to draw into the render texture") || !drawing_) {
        return;
    }
    node->visit(stageRenderer(), AffineTransform::IDENTITY, true);
}

Bitmap* RenderTexture::newImage(bool flipImage) {
    Renderer* renderer = stageRenderer();
    if (!renderer || !target_) {
        // Nothing was ever drawn: the picture is transparent.
        Bitmap* empty = Bitmap::create();
        // The vector starts zero-filled, four bytes a pixel: 64 by 32 pixels take 8192 bytes.
        // Widening before multiplying keeps large sizes from overflowing int.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) *
                                         static_cast<std::size_t>(height_) * 4);
        empty->initWithRawData(pixels.data(), width_, height_, true);
        return empty;
    }
    // The target is current just for the read, and the pop brings back whichever target was in use
    // before.
    renderer->pushRenderTarget(target_->getFramebuffer(), width_, height_);
    Bitmap* image = renderer->readPixels(0, 0, width_, height_);
    renderer->popRenderTarget();
    if (image && !flipImage) {
        image->flipVertically();
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    Bitmap* image = newImage(true);
    if (!image) {
        return false;
    }
    return image->saveToFile(savePath(fileName));
}

std::string RenderTexture::savePath(const std::string& fileName) {
    // The two parts are joined as they are, with no separator added.
    return Files::isAbsolutePath(fileName) ? fileName : Files::getInstance()->getWritablePath() + fileName;
}

} // namespace engine

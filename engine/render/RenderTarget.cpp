#include "render/RenderTarget.h"

#include "base/Log.h"
#include "render/RenderDevice.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

RenderTarget::RenderTarget()
    : ContextObject(ContextObject::Kind::Framebuffer) {}

RenderTarget::~RenderTarget() {
    if (framebuffer_) {
        device_->deleteFramebuffer(framebuffer_);
    }
}

bool RenderTarget::create(Texture* texture) {
    device_ = RenderDevice::installed();
    texture_ = texture;
    framebuffer_ =
        device_->createFramebuffer(texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh());
    return framebuffer_ != 0;
}

void RenderTarget::keepContent() {
    if (!framebuffer_ || !device_->draws()) {
        return;
    }
    const int width = texture_->getPixelsWide();
    const int height = texture_->getPixelsHigh();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    device_->bindFramebuffer(framebuffer_, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    const bool read = device_->readPixels(0, 0, width, height, pixels.data());
    // Frames bind their own target when they start.
    device_->bindFramebuffer(0, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    if (!read) {
        ENGINE_LOG_WARN("render target of %dx%d pixels cannot be read back; it comes back transparent", width,
                        height);
        return;
    }
    // Row 0 read back is row 0 of the texture (t = 0), the order a texture is made in: no flip.
    texture_->keepDrawnContent(std::move(pixels));
}

void RenderTarget::rebuild() {
    if (!framebuffer_) {
        return;
    }
    // The texture was rebuilt before this (textures come first).
    framebuffer_ =
        device_->createFramebuffer(texture_->getName(), texture_->getPixelsWide(), texture_->getPixelsHigh());
}

} // namespace engine

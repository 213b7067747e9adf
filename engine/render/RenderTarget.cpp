#include "render/RenderTarget.h"

#include "render/RenderDevice.h"

namespace engine {

RenderTarget::~RenderTarget() {
    if (framebuffer_) {
        device_->deleteFramebuffer(framebuffer_);
    }
}

bool RenderTarget::create(unsigned int texture, int width, int height) {
    device_ = RenderDevice::installed();
    framebuffer_ = device_->createFramebuffer(texture, width, height);
    return framebuffer_ != 0;
}

} // namespace engine

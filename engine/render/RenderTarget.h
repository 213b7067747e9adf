// RenderTarget: a GL framebuffer that draws into a texture, with a depth and stencil buffer so that
// clipping works inside it.
#pragma once

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Attaches the texture (width × height pixels) as the colour buffer. False (logged) when the
    // framebuffer is incomplete.
    bool create(unsigned int texture, int width, int height);
    unsigned int getFramebuffer() const { return framebuffer_; }

private:
    unsigned int framebuffer_ = 0;
    unsigned int depthStencil_ = 0;
};

} // namespace engine

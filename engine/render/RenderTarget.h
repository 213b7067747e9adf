// RenderTarget: a framebuffer of the installed render device that draws into a texture, with a depth and
// stencil buffer so that clipping works inside it.
#pragma once

namespace engine {

class RenderDevice;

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
    RenderDevice* device_ = nullptr;
    unsigned int framebuffer_ = 0;
};

} // namespace engine

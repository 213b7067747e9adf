// RenderTarget: a framebuffer of the installed render device that draws into a texture, with a depth and
// stencil buffer so that clipping works inside it. On a new GL context it is made again on its texture;
// before the old context goes it reads what was drawn back into the texture's memory, so that the content
// survives the loss.
#pragma once

#include "base/RefPtr.h"
#include "render/ContextObject.h"
#include "render/Texture.h"

namespace engine {

class RenderDevice;

class RenderTarget : private ContextObject {
public:
    RenderTarget();
    ~RenderTarget() override;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Attaches the texture as the colour buffer. False (logged) when the framebuffer is incomplete.
    bool create(Texture* texture);
    unsigned int getFramebuffer() const { return framebuffer_; }

private:
    void keepContent() override;
    void rebuild() override;

    RenderDevice* device_ = nullptr;
    RefPtr<Texture> texture_;
    unsigned int framebuffer_ = 0;
};

} // namespace engine

// HeadlessView: a GL view without a window. It owns a headless GLES 2 context whose offscreen
// framebuffer is the frame; changing the frame size rebuilds that framebuffer. A frame ends as a window's
// swap would, waiting for the frame before it to be drawn, so memory stays flat over any number of frames.
#pragma once

#include "HeadlessGLContext.h"
#include "system/View.h"

namespace desktop {

class HeadlessView : public engine::View {
public:
    // Makes the context current with a frame of width × height pixels; false when no context can be made.
    bool create(int width, int height);
    void setFrameSize(float width, float height) override;
    // Makes the view's context current again after another context was used on this thread.
    bool makeCurrent() { return context_.makeCurrent(); }
    bool isReady() const override { return context_.isCreated(); }
    unsigned int getFramebuffer() const override { return context_.getFramebuffer(); }
    void swapBuffers() override { context_.endFrame(); }
    void end() override { context_.destroy(); }

private:
    HeadlessGLContext context_;
};

} // namespace desktop

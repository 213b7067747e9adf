/*
 * Keeps the view's frame size and the headless framebuffer in step: both start at one size, and
 * later changes reach the framebuffer before GLView.
 */
#include "platform/HeadlessGLView.h"

namespace engine {

bool HeadlessGLView::create(int width, int height) {
    if (!context_.create(width, height)) {
        return false;
    }
    GLView::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

void HeadlessGLView::setFrameSize(float width, float height) {
    // Compared in whole pixels: 640.5 truncates to 640 and causes no rebuild.
    if (context_.isCreated() && (static_cast<int>(width) != context_.getWidth() ||
                                 static_cast<int>(height) != context_.getHeight())) {
        context_.resize(static_cast<int>(width), static_cast<int>(height));
    }
    GLView::setFrameSize(width, height);
}

} // namespace engine

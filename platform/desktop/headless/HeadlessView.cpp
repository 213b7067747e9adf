/*
 * Keeps the context's offscreen framebuffer and the base view's frame size in step, sizing the
 * framebuffer before passing the size on.
 */
#include "HeadlessView.h"

namespace desktop {

bool HeadlessView::create(int width, int height) {
    if (!context_.create(width, height)) {
        return false;
    }
    engine::View::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

void HeadlessView::setFrameSize(float width, float height) {
    // Sizes are compared in whole pixels: 640.5 on a 640-wide framebuffer rebuilds nothing, yet
    // the base view gets 640.5. Before create() only the base view is told.
    if (context_.isCreated() && (static_cast<int>(width) != context_.getWidth() ||
                                 static_cast<int>(height) != context_.getHeight())) {
        context_.resize(static_cast<int>(width), static_cast<int>(height));
    }
    engine::View::setFrameSize(width, height);
}

} // namespace desktop

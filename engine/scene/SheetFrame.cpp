/*
 * Builds descriptions of single pictures in a texture; the short form describes an upright,
 * untrimmed picture whose original size is the rectangle's own.
 */
#include "scene/SheetFrame.h"

#include "base/Log.h"

namespace engine {

SheetFrame* SheetFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SheetFrame* SheetFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    // Refusing null here lets users of a frame rely on its texture, as Sprite::setFrame does.
    if (!ENGINE_ASSERT(texture, "sprite frame without a texture")) {
        return nullptr;
    }
    auto* frame = new SheetFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

} // namespace engine

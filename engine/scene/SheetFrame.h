// SheetFrame: one picture inside a texture: its rectangle in texture pixels (for a rotated frame the
// size is that of the upright picture, stored turned 90° clockwise in the texture), the offset of its
// trimmed rectangle's centre from the centre of the untrimmed picture, and the untrimmed size.
#pragma once

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "render/Texture.h"

namespace engine {

class SheetFrame : public Ref {
public:
    static SheetFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SheetFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                         const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SheetFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine

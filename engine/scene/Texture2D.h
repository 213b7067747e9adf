// Texture2D: a GL texture with its size in pixels and whether its colours are premultiplied.
// Sizes in points equal sizes in pixels (the content scale factor is 1).
#pragma once

#include "base/Ref.h"
#include "base/Size.h"

#include <cstdint>

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image* image);
    // An RGBA 8888 texture of the given size; `pixels` (top row first) may be null for an empty one.
    static Texture2D* createWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied);
    ~Texture2D() override;

    unsigned int getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Linear filtering (the default) or nearest-pixel filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

private:
    Texture2D() = default;
    bool initWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied);

    unsigned int name_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

} // namespace engine

// Texture: a texture of the render device it was made on, with its size in pixels and whether its colours
// are premultiplied. Sizes in points equal sizes in pixels (the content scale factor is 1).
#pragma once

#include "base/Ref.h"
#include "base/Size.h"

#include <cstdint>

namespace engine {

class Bitmap;
class RenderDevice;

class Texture : public Ref {
public:
    // Made on the installed render device; null (logged) when the device does not allow the size.
    static Texture* createWithImage(Bitmap* image);
    // An RGBA 8888 texture of the given size; `pixels` (top row first) may be null for an empty one.
    static Texture* createWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied);
    ~Texture() override;

    // The device's id of the texture (never 0).
    unsigned int getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Linear filtering (the default) or nearest-pixel filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

private:
    Texture() = default;
    bool initWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied);

    RenderDevice* device_ = nullptr;
    unsigned int name_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

} // namespace engine

// Texture: a texture of the render device it was made on, with its size in pixels, its pixel format (RGBA
// 8888, RGB 565 for a picture without alpha, or S3TC blocks) and whether its colours are premultiplied. Sizes
// in points equal sizes in pixels (the content scale factor is 1). It can be made again on a new GL context:
// from its picture file when it has one, else from the copy of the pixels it was made with; a texture made
// empty (a render target's) comes back with the content its target kept before the loss, or transparent.
#pragma once

#include "base/Ref.h"
#include "base/Size.h"
#include "render/ContextObject.h"
#include "render/PixelFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Bitmap;
class RenderDevice;

class Texture : public Ref, private ContextObject {
public:
    // Made on the installed render device; null (logged) when the device does not allow the size.
    static Texture* createWithImage(Bitmap* image);
    // A texture of a picture read from the file at `path` (a full path): a rebuild reads the file again,
    // so no copy of the pixels is ever made.
    static Texture* createWithImageFile(Bitmap* image, const std::string& path);
    // An RGBA 8888 texture of the given size; `pixels` (top row first) may be null for an empty one.
    static Texture* createWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied);
    ~Texture() override;

    // The device's id of the texture (never 0).
    unsigned int getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    PixelFormat getPixelFormat() const { return format_; }
    // Linear filtering (the default) or nearest-pixel filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // The picture file the pixels came from (a full path), empty when they came from elsewhere.
    const std::string& getSourceFile() const { return sourceFile_; }
    // Pixels drawn into the texture on the device (row 0 at t = 0, width × height × 4 bytes), kept for the
    // next rebuild only.
    void keepDrawnContent(std::vector<std::uint8_t> pixels);

private:
    Texture();
    // `sourceFile` empty: the pixels are kept for a rebuild.
    static Texture* createFromPicture(Bitmap* image, const std::string& sourceFile);
    bool initWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied,
                      PixelFormat format, bool keepCopy);
    void rebuild() override;

    RenderDevice* device_ = nullptr;
    unsigned int name_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    PixelFormat format_ = PixelFormat::Rgba8888;
    bool nearest_ = false;
    std::string sourceFile_;
    // The pixels the texture was made with, while it has no source file.
    std::vector<std::uint8_t> pixelsCopy_;
    std::vector<std::uint8_t> drawnContent_;
};

} // namespace engine

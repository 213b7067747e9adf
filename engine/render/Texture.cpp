/*
 * Makes textures from pictures or raw pixels on the installed device and makes them again when the
 * context is replaced. The create functions all end in initWithData(), which records size, format
 * and, if asked, a copy of the pixels. rebuild() relies on that record: it finds pixels of the
 * same size and format, uploads them under a new name and restores the filter.
 */
#include "render/Texture.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "render/Bitmap.h"
#include "render/RenderDevice.h"

#include <utility>

namespace engine {

Texture* Texture::createWithImage(Bitmap* image) {
    // The empty path marks the texture as having no file, which makes createFromPicture() keep a
    // copy of the pixels.
    return createFromPicture(image, "");
}

Texture* Texture::createWithImageFile(Bitmap* image, const std::string& path) {
    return createFromPicture(image, path);
}

Texture* Texture::createFromPicture(Bitmap* image, const std::string& sourceFile) {
    if (!ENGINE_ASSERT(image && image->getWidth() > 0, "texture from an empty picture")) {
        return nullptr;
    }
    auto* texture = new Texture();
    texture->sourceFile_ = sourceFile;
    // Without a file to read again, a rebuild needs a copy of the pixels.
    if (!texture->initWithData(image->getData(), image->getWidth(), image->getHeight(),
                               image->hasPremultipliedAlpha(), image->getPixelFormat(), sourceFile.empty())) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied) {
    auto* texture = new Texture();
    if (!texture->initWithData(pixels, width, height, premultiplied, PixelFormat::Rgba8888, true)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // The name is 0 when the device refused the texture, at creation or in a rebuild.
    if (name_) {
        device_->deleteTexture(name_);
    }
}

Texture::Texture()
    : ContextObject(ContextObject::Kind::Texture) {}

bool Texture::initWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied,
                           PixelFormat format, bool keepCopy) {
    device_ = RenderDevice::installed();
    name_ = device_->createTexture(pixels, width, height, format);
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    format_ = format;
    // Null pixels leave the copy empty even with keepCopy set; that is how rebuild() knows to look
    // for drawn content instead.
    if (name_ && pixels && keepCopy) {
        pixelsCopy_.assign(pixels, pixels + pixelBytes(format, width, height));
    }
    return name_ != 0;
}

void Texture::keepDrawnContent(std::vector<std::uint8_t> pixels) {
    // Four bytes per pixel are expected: a 256 × 128 texture needs exactly 131072. The casts come
    // before the multiplication so that it is done in std::size_t and not in int.
    if (!ENGINE_ASSERT(pixels.size() ==
                           static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4,
                       "kept content of another size than the texture")) {
        return;
    }
    drawnContent_ = std::move(pixels);
}

void Texture::rebuild() {
    if (!name_) {
        return;
    }
    // 1. The pixels: the picture file, the copy, what was drawn, or transparent.
    std::vector<std::uint8_t> cleared;
    const std::uint8_t* pixels = nullptr;
    // Both `picture` and `cleared` live at function scope because `pixels` points into one of them
    // until createTexture() has read it.
    RefPtr<Bitmap> picture;
    if (!sourceFile_.empty()) {
        picture = Bitmap::create();
        // The file is decoded with the storage that can give the texture's present format again; a
        // freer choice could yield another format and fail the check below.
        const Bitmap::Storage storage = isS3tc(format_)                   ? Bitmap::Storage::S3tcBlocks
                                        : format_ == PixelFormat::Astc4x4 ? Bitmap::Storage::AstcBlocks
                                        : format_ == PixelFormat::Rgb565  ? Bitmap::Storage::Reduced
                                                                          : Bitmap::Storage::Full;
        // The upload reads the buffer by the recorded size and format, so a file that has changed
        // since in any of the three is turned down rather than read with the wrong layout.
        if (picture->initWithImageFile(sourceFile_, storage) && picture->getWidth() == width_ &&
            picture->getHeight() == height_ && picture->getPixelFormat() == format_) {
            pixels = picture->getData();
        } else {
            ENGINE_LOG_ERROR(
                "%s: picture cannot be read again at %dx%d for the new GL context; the texture is "
                "transparent",
                sourceFile_.c_str(), width_, height_);
        }
    } else if (!pixelsCopy_.empty()) {
        pixels = pixelsCopy_.data();
    } else if (!drawnContent_.empty()) {
        pixels = drawnContent_.data();
    }
    if (!pixels) {
        // An empty texture of a new context holds whatever the driver left there.
        cleared.assign(pixelBytes(format_, width_, height_), 0);
        pixels = cleared.data();
    }
    // 2. The texture on the new context, filtered as before.
    name_ = device_->createTexture(pixels, width_, height_, format_);
    // Drawn content serves one rebuild. A later one needs a new keepDrawnContent() call, or the
    // texture comes back transparent; shrink_to_fit() asks for the memory back, which clear()
    // alone keeps.
    drawnContent_.clear();
    drawnContent_.shrink_to_fit();
    // A new texture starts with linear filtering, so only the nearest setting has to be applied
    // again.
    if (name_ && nearest_) {
        device_->setTextureFilter(name_, TextureFilter::Nearest);
    }
}

void Texture::setAntiAliasTexParameters() {
    nearest_ = false;
    device_->setTextureFilter(name_, TextureFilter::Linear);
}

void Texture::setAliasTexParameters() {
    // Remembered because the filter set on the device is lost with its context; rebuild() reads
    // this flag.
    nearest_ = true;
    device_->setTextureFilter(name_, TextureFilter::Nearest);
}

} // namespace engine

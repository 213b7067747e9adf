#include "render/Texture.h"

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/RenderDevice.h"

namespace engine {

Texture* Texture::createWithImage(Bitmap* image) {
    if (!ENGINE_ASSERT(image && image->getWidth() > 0, "texture from an empty picture")) {
        return nullptr;
    }
    return createWithData(image->getData(), image->getWidth(), image->getHeight(),
                          image->hasPremultipliedAlpha());
}

Texture* Texture::createWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied) {
    auto* texture = new Texture();
    if (!texture->initWithData(pixels, width, height, premultiplied)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    if (name_) {
        device_->deleteTexture(name_);
    }
}

bool Texture::initWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied) {
    device_ = RenderDevice::installed();
    name_ = device_->createTexture(pixels, width, height);
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    return name_ != 0;
}

void Texture::setAntiAliasTexParameters() {
    device_->setTextureFilter(name_, TextureFilter::Linear);
}

void Texture::setAliasTexParameters() {
    device_->setTextureFilter(name_, TextureFilter::Nearest);
}

} // namespace engine

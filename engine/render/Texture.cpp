#include "render/Texture.h"

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

void setFilter(unsigned int name, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

} // namespace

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
        glDeleteTextures(1, &name_);
    }
}

bool Texture::initWithData(const std::uint8_t* pixels, int width, int height, bool premultiplied) {
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    if (!Renderer::hasCurrentContext()) {
        return width > 0 && height > 0;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        ENGINE_LOG_ERROR("texture of %dx%d pixels is outside what GL allows (1 to %d)", width, height,
                         maxSize);
        return false;
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the picture is its top row and goes to t = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Pictures need not be powers of two: GLES 2 then allows only clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setFilter(name_, GL_LINEAR);
    return true;
}

void Texture::setAntiAliasTexParameters() {
    if (name_) {
        setFilter(name_, GL_LINEAR);
    }
}

void Texture::setAliasTexParameters() {
    if (name_) {
        setFilter(name_, GL_NEAREST);
    }
}

} // namespace engine

/*
 * Keeps one texture per key, so that a picture file is decoded and uploaded once however often it
 * is loaded. Loading by name turns the name into its resolved path, looks in the map, then takes
 * the picture decoded ahead or decodes it on the spot, uploads it and stores the texture. The
 * map's reference keeps a texture alive until one of the remove functions drops the entry.
 */
#include "render/TextureLibrary.h"

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/RenderDevice.h"
#include "system/Files.h"

namespace engine {

// A name that resolves to no file is its own key, so lookups also work for keys that are not
// files.
std::string TextureLibrary::keyFor(const std::string& name) const {
    std::string path = Files::getInstance()->resolvePath(name);
    return path.empty() ? name : path;
}

Bitmap::Storage TextureLibrary::storage() {
    RenderDevice* device = RenderDevice::installed();
    // S3TC counts only when both kinds are accepted: a device with Dxt1 and Astc4x4 but no Dxt5
    // gets AstcBlocks, and one with Dxt1 alone gets Reduced.
    const bool s3tc = device->acceptsBlocks(PixelFormat::Dxt1) && device->acceptsBlocks(PixelFormat::Dxt5);
    const bool astc = device->acceptsBlocks(PixelFormat::Astc4x4);
    return s3tc && astc ? Bitmap::Storage::AnyBlocks
           : s3tc       ? Bitmap::Storage::S3tcBlocks
           : astc       ? Bitmap::Storage::AstcBlocks
                        : Bitmap::Storage::Reduced;
}

// Uses up the picture: its pixels are discarded whether or not a texture results. `key` is stored
// as the texture's source file, which a rebuild reads again.
Texture* TextureLibrary::upload(Bitmap* image, const std::string& name, const std::string& key) {
    Texture* texture = Texture::createWithImageFile(image, key);
    if (!texture && isBlockCompressed(image->getPixelFormat())) {
        // The device no longer takes that kind (it said so in the log): the picture from its pixels.
        image->discardPixels();
        image = Bitmap::create();
        // storage() asks the device afresh, so the second decode avoids a block format that is no
        // longer accepted.
        if (image->initWithImageFile(name, storage())) {
            texture = Texture::createWithImageFile(image, key);
        }
    }
    // The texture holds the picture now; its pixels need not wait for the end of the frame.
    image->discardPixels();
    return texture;
}

Texture* TextureLibrary::load(const std::string& name) {
    const std::string key = keyFor(name);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.get();
    }
    Bitmap* image = nullptr;
    // True with a null image means that decoding ahead was tried and failed, so the file is not
    // read a second time here.
    if (!decoder_.take(key, image)) {
        image = Bitmap::create();
        if (!image->initWithImageFile(name, storage())) {
            return nullptr;
        }
    }
    // Decoded ahead, a picture that could not be read was logged by the decoder.
    if (!image) {
        return nullptr;
    }
    Texture* texture = upload(image, name, key);
    if (!texture) {
        ENGINE_LOG_ERROR("%s: picture cannot become a texture", name.c_str());
        return nullptr;
    }
    // Only successes are stored; after a failure the next load() of the name tries again.
    textures_[key] = texture;
    return texture;
}

void TextureLibrary::decodeAhead(const std::string& name) {
    const std::string path = Files::getInstance()->resolvePath(name);
    if (!path.empty() && textures_.count(path) == 0) {
        // The request carries the resolved path, the same string load() later passes to take();
        // under the bare name the picture would not be found there.
        decoder_.request(path, storage());
    }
}

// The key is used as given, without resolving it. If it is already taken, the stored texture is
// returned and `image` is ignored.
Texture* TextureLibrary::load(Bitmap* image, const std::string& key) {
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.get();
    }
    Texture* texture = Texture::createWithImage(image);
    if (texture) {
        textures_[key] = texture;
    }
    return texture;
}

Texture* TextureLibrary::find(const std::string& key) const {
    // The exact key goes first, which finds textures stored under a caller's own key and spares
    // resolving a path.
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        found = textures_.find(keyFor(key));
    }
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureLibrary::removeTexture(Texture* texture) {
    // Entries are compared by address, so a texture stored under several keys loses them all.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureLibrary::removeByKey(const std::string& key) {
    if (textures_.erase(key) == 0) {
        textures_.erase(keyFor(key));
    }
}

void TextureLibrary::removeUnused() {
    // A count of 1 is the map's own reference, so nobody else holds the texture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

std::string TextureLibrary::describeBytes() const {
    static constexpr struct {
        PixelFormat format;
        const char* name;
    } kFormats[] = {{PixelFormat::Rgba8888, "rgba8888"},
                    {PixelFormat::Rgb565, "rgb565"},
                    {PixelFormat::Dxt1, "dxt1"},
                    {PixelFormat::Dxt5, "dxt5"},
                    {PixelFormat::Astc4x4, "astc4x4"}};
    std::string text;
    // Formats without textures are listed too. With a single 64 × 64 RGBA texture the text is
    // "rgba8888 16384 rgb565 0 dxt1 0 dxt5 0 astc4x4 0".
    for (const auto& kind : kFormats) {
        std::size_t bytes = 0;
        for (const auto& [key, texture] : textures_) {
            if (texture->getPixelFormat() == kind.format) {
                bytes += pixelBytes(kind.format, texture->getPixelsWide(), texture->getPixelsHigh());
            }
        }
        text += (text.empty() ? "" : " ") + std::string(kind.name) + " " + std::to_string(bytes);
    }
    return text;
}

void TextureLibrary::removeAll() {
    // Textures retained elsewhere live on, but the next load() of the same picture makes a second
    // texture.
    textures_.clear();
}

} // namespace engine

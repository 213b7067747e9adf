/*
 * Keeps one counted reference per texture in a map, created with the single shared instance on
 * first request. File loads resolve the name to a key before searching, so a hit skips decoding.
 * Look-ups and removals by key try the text as given first and only then its resolved path,
 * because textures made from a picture are stored under the caller's key unchanged.
 */
#include "scene/TextureCache.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Image.h"

namespace engine {

namespace {

TextureCache*& instancePointer() {
    static TextureCache* instance = nullptr;
    return instance;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    TextureCache*& instance = instancePointer();
    // Binding by reference lets this assignment, and the reset in destroyInstance, reach the
    // static pointer itself; after a destroy, the next call builds an empty cache.
    if (!instance) {
        instance = new TextureCache();
    }
    return instance;
}

void TextureCache::destroyInstance() {
    TextureCache*& instance = instancePointer();
    delete instance;
    instance = nullptr;
}

std::string TextureCache::keyFor(const std::string& name) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    // A name that resolves to no file serves as its own key.
    return path.empty() ? name : path;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string key = keyFor(name);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.get();
    }
    Image* image = Image::create();
    if (!image->initWithImageFile(name)) {
        // Nothing is stored on failure, so a later call with the same name tries the load again.
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        ENGINE_LOG_ERROR("%s: picture cannot become a texture", name.c_str());
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.get();
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture) {
        textures_[key] = texture;
    }
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        found = textures_.find(keyFor(key));
    }
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) {
        textures_.erase(keyFor(key));
    }
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference; a texture held elsewhere has at least 2 and stays.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace engine

// TextureCache: the textures of loaded pictures, by key. A picture file is keyed by its full path, so
// that every relative name that resolves to the same file shares one texture; look-ups and removals
// accept the relative name too.
#pragma once

#include "base/RefPtr.h"
#include "scene/Texture2D.h"

#include <string>
#include <unordered_map>

namespace engine {

class Image;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture of a picture file, loaded on first use; null (logged) when it cannot be loaded.
    Texture2D* addImage(const std::string& name);
    // A texture made from a picture and kept under `key` (a texture already under `key` is returned).
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine

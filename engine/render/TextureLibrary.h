// TextureLibrary: the textures of loaded pictures, by key. A picture file is keyed by its full path, so
// that every relative name that resolves to the same file shares one texture; look-ups and removals
// accept the relative name too.
#pragma once

#include "base/RefPtr.h"
#include "render/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

class Bitmap;

class TextureLibrary {
public:
    // The stage's one TextureLibrary (core/Stage.h); only the stage makes and ends it.
    static TextureLibrary* getInstance();

    // The texture of a picture file, loaded on first use; null (logged) when it cannot be loaded.
    Texture* load(const std::string& name);
    // A texture made from a picture and kept under `key` (a texture already under `key` is returned).
    Texture* load(Bitmap* image, const std::string& key);
    Texture* find(const std::string& key) const;
    void removeTexture(Texture* texture);
    void removeByKey(const std::string& key);
    // Drops textures that nothing but the cache holds.
    void removeUnused();
    void removeAll();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    friend class Stage;
    TextureLibrary() = default;
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine

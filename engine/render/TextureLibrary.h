// TextureLibrary: the textures of loaded pictures, by key. A picture file is keyed by its full path, so
// that every relative name that resolves to the same file shares one texture; look-ups and removals
// accept the relative name too. A picture whose blocks the asset build prepared becomes a texture of them
// where the device takes their kind (S3TC first, then ASTC); else, and where the GL refuses the blocks
// after all, the picture is decoded and one without alpha becomes an RGB 565 texture (Bitmap::Storage).
// Picture files can be decoded ahead on the library's decoder thread (PictureDecoder), so that loading
// them later only uploads them.
#pragma once

#include "base/RefPtr.h"
#include "render/PictureDecoder.h"
#include "render/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

class Bitmap;

class TextureLibrary {
public:
    // The stage's one TextureLibrary (core/Stage.h); only the stage makes and ends it.
    static TextureLibrary* getInstance();

    // Bytes of decoded pictures that may wait for their upload.
    static constexpr std::size_t DECODE_AHEAD_BUDGET = std::size_t{16} << 20;

    // The texture of a picture file, loaded on first use; null (logged) when it cannot be loaded. A picture
    // asked for with decodeAhead is taken from the decoder (waiting for it if need be).
    Texture* load(const std::string& name);
    // Has the decoder thread decode a picture file for a later `load`, unless its texture exists or it
    // is not found (which `load` reports).
    void decodeAhead(const std::string& name);
    // A texture made from a picture and kept under `key` (a texture already under `key` is returned).
    Texture* load(Bitmap* image, const std::string& key);
    Texture* find(const std::string& key) const;
    void removeTexture(Texture* texture);
    void removeByKey(const std::string& key);
    // Drops textures that nothing but the cache holds.
    void removeUnused();
    void removeAll();
    std::size_t getTextureCount() const { return textures_.size(); }
    // What the loaded pictures' textures take in the GPU's memory, by format, e.g.
    // "rgba8888 1048576 rgb565 0 dxt1 0 dxt5 4194304 astc4x4 0" (bytes).
    std::string describeBytes() const;

private:
    friend class Stage;
    TextureLibrary() = default;
    std::string keyFor(const std::string& name) const;
    // How pictures are read for the installed device: the prepared blocks of the kinds it takes, else
    // reduced.
    static Bitmap::Storage storage();
    // The texture of a picture read for `key`; a picture of blocks the GL refuses is read again from its
    // pixels.
    static Texture* upload(Bitmap* image, const std::string& name, const std::string& key);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    PictureDecoder decoder_{DECODE_AHEAD_BUDGET};
};

} // namespace engine

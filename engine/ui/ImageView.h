// ImageView: a widget that shows one picture, from a file or a sprite frame of a loaded sheet. Its size
// follows the picture unless a size is given, in which case the picture is stretched over the box.
// Uses: ui/Widget, scene/ (Sprite, SpriteFrameCache).
#pragma once

#include "ui/Widget.h"

#include <string>

namespace engine {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const char* getTypeName() const override { return "ImageView"; }

    // A picture that cannot be found is logged once (naming it) and leaves the view empty.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return textureFile_; }
    TextureResType getTextureResType() const { return textureType_; }

    // True (the default): the size is the picture's. False: the size is set freely.
    void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    std::string textureFile_;
    TextureResType textureType_ = TextureResType::LOCAL;
    bool ignoreSize_ = true;
};

} // namespace engine

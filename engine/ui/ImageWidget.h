// ImageWidget: a widget that shows one picture, from a file or a frame of a loaded sheet. Its size
// follows the picture unless a size is given, in which case the picture is stretched over the box.
// Uses: ui/Widget, scene/ (Sprite, SheetLibrary).
#pragma once

#include "ui/Widget.h"

#include <string>

namespace engine {

class ImageWidget : public Widget {
public:
    static ImageWidget* create();
    static ImageWidget* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const char* getTypeName() const override { return "ImageWidget"; }

    // A picture that cannot be loaded is logged (naming it) and leaves the view empty; the name is kept.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return textureFile_; }
    TextureResType getTextureResType() const { return textureType_; }
    // The sprite that draws the picture, or null when there is none.
    Sprite* getVirtualRenderer() const { return picture_; }

    // True (the default): the size is the picture's. False: the size is set freely. Giving a size
    // turns it off.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

protected:
    ImageWidget() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void fitPicture();

    std::string textureFile_;
    TextureResType textureType_ = TextureResType::LOCAL;
    Sprite* picture_ = nullptr;
    bool ignoreSize_ = true;
};

} // namespace engine

// Panel: the panel widget. A box that holds other widgets, optionally filled with a background colour
// (with its own opacity) and a background picture stretched over the box, and optionally clipping its
// children (drawing and touches) to the box. Panels are placed by their lower-left corner by default.
// Uses: ui/Widget, scene/ (SolidLayer, Sprite for the picture).
#pragma once

#include "scene/SolidLayer.h"
#include "ui/Widget.h"

#include <string>

namespace engine {

class Panel : public Widget {
public:
    enum class BackgroundKind : int {
        NONE = 0,  // no fill
        SOLID = 1, // one colour over the whole box
    };

    static Panel* create();
    bool init() override;
    const char* getTypeName() const override { return "Panel"; }

    void setContentSize(const Size& size) override;

    void setBackgroundKind(BackgroundKind type);
    BackgroundKind getBackgroundKind() const { return colorType_; }
    void setBackgroundColor(const Color3B& color);
    const Color3B& getBackgroundColor() const { return backGroundColor_; }
    void setBackgroundOpacity(std::uint8_t opacity);
    std::uint8_t getBackgroundOpacity() const { return backGroundOpacity_; }

    // An empty name removes the picture; one that cannot be loaded is logged and leaves none.
    void setBackgroundPicture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    Sprite* getBackGroundImageRenderer() const { return imageRenderer_; }
    const std::string& getBackGroundImageFile() const { return backGroundImage_; }
    TextureResType getBackGroundImageResType() const { return backGroundImageType_; }

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const override { return clippingEnabled_; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;

protected:
    Panel() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void updateColorRenderer();
    void fitImageRenderer();

    BackgroundKind colorType_ = BackgroundKind::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    std::uint8_t backGroundOpacity_ = 255;
    SolidLayer* colorRenderer_ = nullptr;
    Sprite* imageRenderer_ = nullptr;
    // The box drawn into the stencil while clipping.
    RefPtr<SolidLayer> clipStencil_;
    std::string backGroundImage_;
    TextureResType backGroundImageType_ = TextureResType::LOCAL;
    bool clippingEnabled_ = false;
};

} // namespace engine

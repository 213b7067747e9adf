#include "ui/Layout.h"

#include "scene/LayerColor.h"

namespace engine {

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->init();
    layout->autorelease();
    return layout;
}

bool Layout::init() {
    Widget::init();
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (colorRenderer_) {
        colorRenderer_->setContentSize(size);
    }
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    if (type == colorType_) {
        return;
    }
    colorType_ = type;
    updateColorRenderer();
}

void Layout::setBackGroundColor(const Color3B& color) {
    backGroundColor_ = color;
    updateColorRenderer();
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
    backGroundOpacity_ = opacity;
    updateColorRenderer();
}

void Layout::updateColorRenderer() {
    if (colorType_ == BackGroundColorType::NONE) {
        if (colorRenderer_) {
            removeProtectedRenderer(colorRenderer_);
            colorRenderer_ = nullptr;
        }
        return;
    }
    if (!colorRenderer_) {
        const Size& size = getContentSize();
        colorRenderer_ =
            LayerColor::create(Color4B(backGroundColor_, backGroundOpacity_), size.width, size.height);
        addProtectedRenderer(colorRenderer_);
    }
    colorRenderer_->setColor(backGroundColor_);
    colorRenderer_->setOpacity(backGroundOpacity_);
    colorRenderer_->updateDisplayedOpacity(getDisplayedOpacity());
    colorRenderer_->updateDisplayedColor(getDisplayedColor());
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    backGroundImage_ = name;
    backGroundImageType_ = type;
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    const auto* layout = static_cast<const Layout*>(model);
    setBackGroundColor(layout->backGroundColor_);
    setBackGroundColorOpacity(layout->backGroundOpacity_);
    setBackGroundColorType(layout->colorType_);
    setBackGroundImage(layout->backGroundImage_, layout->backGroundImageType_);
    setClippingEnabled(layout->clippingEnabled_);
}

} // namespace engine

/*
 * Draws a panel with an optional colour layer and an optional picture behind its children, and can
 * clip all of them to its box. The setters store their value and then create, update or remove the
 * matching renderer, while setContentSize keeps both renderers as large as the box. Clipping
 * happens in visit, which wraps the ordinary visit in a stencil pass.
 */
#include "ui/Layout.h"

#include "render/Renderer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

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
    fitImageRenderer();
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    // The colour and opacity setters refresh the renderer themselves, so an unchanged type leaves
    // nothing to do.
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
    // Without a colour type there is no renderer; colour and opacity are only stored and take
    // effect when a type is set.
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
        addProtectedRenderer(colorRenderer_, true);
    }
    colorRenderer_->setColor(backGroundColor_);
    colorRenderer_->setOpacity(backGroundOpacity_);
    // Passes on the opacity and colour the panel is displayed with, so a renderer made just now
    // matches the panel at once.
    colorRenderer_->updateDisplayedOpacity(getDisplayedOpacity());
    colorRenderer_->updateDisplayedColor(getDisplayedColor());
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    backGroundImage_ = name;
    backGroundImageType_ = type;
    if (imageRenderer_) {
        removeProtectedRenderer(imageRenderer_);
        imageRenderer_ = nullptr;
    }
    imageRenderer_ = createPicture(name, type);
    if (imageRenderer_) {
        addProtectedRenderer(imageRenderer_);
        fitImageRenderer();
    }
}

void Layout::fitImageRenderer() {
    if (!imageRenderer_) {
        return;
    }
    const Size& box = getContentSize();
    const Size& own = imageRenderer_->getContentSize();
    imageRenderer_->setPosition(box.width * 0.5f, box.height * 0.5f);
    // A 50 x 50 picture in a 200 x 100 box gets scales 4 and 2; an empty picture is left unscaled,
    // since its size is the divisor.
    if (own.width > 0 && own.height > 0) {
        imageRenderer_->setScale(box.width / own.width, box.height / own.height);
    }
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    // beginStencil comes last so that it runs only when clipping is wanted and the panel is
    // visible, as each successful call needs the endClipping below. If it yields false, the panel
    // is drawn unclipped.
    if (!clippingEnabled_ || !renderer || !isVisible() || !renderer->beginStencil(false, 1.0f)) {
        Widget::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // 1. Mark the box in the stencil, 2. draw the panel and its children inside it, 3. drop the layer.
    const Size& box = getContentSize();
    if (!clipStencil_) {
        clipStencil_ = LayerColor::create(Color4B::WHITE, box.width, box.height);
    }
    clipStencil_->setContentSize(box);
    // The stencil layer is not a child of the panel, so the panel's full transform is worked out
    // here and handed to it.
    clipStencil_->visit(renderer, getNodeToParentTransform().concat(parentTransform), true);
    renderer->beginClippedContent();
    Widget::visit(renderer, parentTransform, parentDirty);
    renderer->endClipping();
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    const auto* layout = static_cast<const Layout*>(model);
    setBackGroundColor(layout->backGroundColor_);
    setBackGroundColorOpacity(layout->backGroundOpacity_);
    // Set after colour and opacity, so a renderer made here starts with the copied values.
    setBackGroundColorType(layout->colorType_);
    setBackGroundImage(layout->backGroundImage_, layout->backGroundImageType_);
    setClippingEnabled(layout->clippingEnabled_);
}

} // namespace engine

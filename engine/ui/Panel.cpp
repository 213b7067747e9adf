/*
 * Draws a box with an optional colour fill and picture behind its child widgets, and can clip them
 * to the box. The fill and the picture are helper nodes attached as protected renderers, created
 * when needed and refitted when the content size changes. The setters store their value first and
 * then update the helper, so a colour set while there is no fill is kept for later. Clipping
 * happens in visit, through a separate layer drawn into the stencil.
 */
#include "ui/Panel.h"

#include "render/Renderer.h"
#include "scene/SolidLayer.h"
#include "scene/Sprite.h"

namespace engine {

Panel* Panel::create() {
    auto* layout = new Panel();
    layout->init();
    layout->autorelease();
    return layout;
}

bool Panel::init() {
    Widget::init();
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Panel::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (colorRenderer_) {
        colorRenderer_->setContentSize(size);
    }
    fitImageRenderer();
}

void Panel::setBackgroundKind(BackgroundKind type) {
    if (type == colorType_) {
        return;
    }
    colorType_ = type;
    updateColorRenderer();
}

void Panel::setBackgroundColor(const Color3B& color) {
    backGroundColor_ = color;
    updateColorRenderer();
}

void Panel::setBackgroundOpacity(std::uint8_t opacity) {
    backGroundOpacity_ = opacity;
    updateColorRenderer();
}

void Panel::updateColorRenderer() {
    if (colorType_ == BackgroundKind::NONE) {
        if (colorRenderer_) {
            removeProtectedRenderer(colorRenderer_);
            colorRenderer_ = nullptr;
        }
        return;
    }
    if (!colorRenderer_) {
        const Size& size = getContentSize();
        colorRenderer_ =
            SolidLayer::create(Color4B(backGroundColor_, backGroundOpacity_), size.width, size.height);
        addProtectedRenderer(colorRenderer_, true);
    }
    colorRenderer_->setColor(backGroundColor_);
    colorRenderer_->setOpacity(backGroundOpacity_);
    // The fill is given the panel's displayed opacity and colour as well, so fading or tinting the
    // panel also affects it.
    colorRenderer_->updateDisplayedOpacity(getDisplayedOpacity());
    colorRenderer_->updateDisplayedColor(getDisplayedColor());
}

void Panel::setBackgroundPicture(const std::string& name, TextureResType type) {
    // Name and type are stored even if no picture can be made, so the getters return what was
    // asked for and a clone tries the same picture.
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

void Panel::fitImageRenderer() {
    if (!imageRenderer_) {
        return;
    }
    const Size& box = getContentSize();
    const Size& own = imageRenderer_->getContentSize();
    imageRenderer_->setPosition(box.width * 0.5f, box.height * 0.5f);
    if (own.width > 0 && own.height > 0) {
        // Each axis has its own scale, so proportions are not kept: a 50 by 50 picture in a 200 by
        // 100 box is scaled by 4 and 2. A picture with a zero side keeps its scale, which avoids a
        // division by zero.
        imageRenderer_->setScale(box.width / own.width, box.height / own.height);
    }
}

void Panel::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    // The order of the tests matters: the stencil layer is opened last, so none is left open for a
    // hidden panel. If it cannot be opened, the panel is drawn unclipped.
    if (!clippingEnabled_ || !renderer || !isVisible() || !renderer->beginStencil(false, 1.0f)) {
        Widget::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // 1. Mark the box in the stencil, 2. draw the panel and its children inside it, 3. drop the layer.
    const Size& box = getContentSize();
    if (!clipStencil_) {
        clipStencil_ = SolidLayer::create(Color4B::WHITE, box.width, box.height);
    }
    clipStencil_->setContentSize(box);
    // The layer is not a child of the panel, so it needs the panel's full transform. Widget::visit
    // below gets only the parent's.
    clipStencil_->visit(renderer, getLocalTransform().concat(parentTransform), true);
    renderer->beginClippedContent();
    Widget::visit(renderer, parentTransform, parentDirty);
    renderer->endClipping();
}

Widget* Panel::createCloneInstance() const {
    return Panel::create();
}

void Panel::copySpecialProperties(const Widget* model) {
    const auto* layout = static_cast<const Panel*>(model);
    // Colour and opacity come before the kind, so on a fresh clone, which has no fill yet, the
    // fill is created once with its final values.
    setBackgroundColor(layout->backGroundColor_);
    setBackgroundOpacity(layout->backGroundOpacity_);
    setBackgroundKind(layout->colorType_);
    setBackgroundPicture(layout->backGroundImage_, layout->backGroundImageType_);
    setClippingEnabled(layout->clippingEnabled_);
}

} // namespace engine

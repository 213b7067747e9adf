#include "ui/Button.h"

namespace engine {

Button* Button::create() {
    auto* button = new Button();
    button->init();
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    Widget::init();
    holder_ = Node::create();
    holder_->setAnchorPoint({0.5f, 0.5f});
    addProtectedRenderer(holder_);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    pictures_[static_cast<int>(Look::NORMAL)] = {name, type};
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pictures_[static_cast<int>(Look::PRESSED)] = {name, type};
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    pictures_[static_cast<int>(Look::DISABLED)] = {name, type};
}

Button::Look Button::getLook() const {
    if (!isBright()) {
        return Look::DISABLED;
    }
    return isHighlighted() ? Look::PRESSED : Look::NORMAL;
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedAction_ = enabled;
    onStateChanged();
}

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    onStateChanged();
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    holder_->setContentSize(size);
    holder_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Button::onStateChanged() {
    bool zoomed = pressedAction_ && getLook() == Look::PRESSED;
    holder_->setScale(zoomed ? 1.0f + zoomScale_ : 1.0f);
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    const auto* button = static_cast<const Button*>(model);
    for (int i = 0; i < 3; ++i) {
        pictures_[i] = button->pictures_[i];
    }
    pressedAction_ = button->pressedAction_;
    zoomScale_ = button->zoomScale_;
    titleText_ = button->titleText_;
    titleFont_ = button->titleFont_;
    titleFontSize_ = button->titleFontSize_;
    titleColor_ = button->titleColor_;
}

} // namespace engine

/*
 * Draws a button as up to three pictures and an optional title, all children of one holder node.
 * Loading a picture or changing the size ends in layoutRenderers, which centres and scales the
 * children and then calls onStateChanged to show the picture for the current look. The press zoom
 * scales the holder, so pictures and title grow together without disturbing their own scales.
 * ignoreSize_ decides which side gives way: the button takes the normal picture's size, or the
 * pictures stretch to the button's.
 */
#include "ui/Button.h"

#include "scene/Label.h"
#include "scene/Sprite.h"

namespace engine {

Button* Button::create() {
    auto* button = new Button();
    // Has to come before any picture or title is loaded, because both are added to the holder that
    // init creates.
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
    // Anchored in the middle so that the press zoom grows evenly around the centre.
    holder_->setAnchorPoint({0.5f, 0.5f});
    holder_->setOpacityCascades(true);
    holder_->setColorCascades(true);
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
    loadPicture(Look::NORMAL, name, type);
    // The normal picture alone sets the size. The base method is called directly because
    // Button::setContentSize would switch ignoreSize_ off.
    if (ignoreSize_ && pictures_[0].sprite) {
        Widget::setContentSize(pictures_[0].sprite->getContentSize());
    }
    layoutRenderers();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    loadPicture(Look::PRESSED, name, type);
    layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    loadPicture(Look::DISABLED, name, type);
    layoutRenderers();
}

void Button::loadPicture(Look look, const std::string& name, TextureResType type) {
    Picture& picture = pictures_[static_cast<int>(look)];
    if (picture.sprite) {
        picture.sprite->removeFromParent();
        picture.sprite = nullptr;
    }
    // Name and type are kept even when no sprite comes of them, so that a clone can repeat the
    // same load.
    picture.name = name;
    picture.type = type;
    picture.sprite = createPicture(name, type);
    if (picture.sprite) {
        // Below the title, which is added at 1, whichever of them is created first.
        holder_->addChild(picture.sprite, -1);
    }
}

Button::Look Button::getLook() const {
    // Disabled wins over highlighted, so a button that is not bright shows no press.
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

void Button::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    // Turning this off keeps the current size, and the pictures then stretch to it.
    if (ignore && pictures_[0].sprite) {
        Widget::setContentSize(pictures_[0].sprite->getContentSize());
    }
    layoutRenderers();
}

void Button::setContentSize(const Size& size) {
    // An explicit size ends sizing by picture; otherwise the next normal picture loaded would
    // replace it.
    ignoreSize_ = false;
    Widget::setContentSize(size);
    layoutRenderers();
}

void Button::layoutRenderers() {
    if (!holder_) {
        return;
    }
    const Size& box = getContentSize();
    Vec2 centre(box.width * 0.5f, box.height * 0.5f);
    holder_->setContentSize(box);
    holder_->setPosition(centre);
    for (Picture& picture : pictures_) {
        if (!picture.sprite) {
            continue;
        }
        const Size& own = picture.sprite->getContentSize();
        // The size check prevents a division by zero for an empty picture. A 100 x 30 picture in a
        // 200 x 90 button is scaled by 2 across and 3 up, so proportions are not kept.
        bool stretch = !ignoreSize_ && own.width > 0 && own.height > 0;
        picture.sprite->setPosition(centre);
        picture.sprite->setScale(stretch ? box.width / own.width : 1.0f,
                                 stretch ? box.height / own.height : 1.0f);
    }
    if (title_) {
        title_->setPosition(centre);
    }
    // New sprites have not had their visibility set yet, so the look is applied after each layout.
    onStateChanged();
}

void Button::onStateChanged() {
    if (!holder_) {
        return;
    }
    Look look = getLook();
    // A look without a picture of its own shows the normal picture.
    Sprite* shown = pictures_[static_cast<int>(look)].sprite ? pictures_[static_cast<int>(look)].sprite
                                                             : pictures_[0].sprite;
    for (Picture& picture : pictures_) {
        if (picture.sprite) {
            // With no pressed picture, shown is the normal sprite and stays visible during a
            // press. If that is absent too, every picture present is hidden.
            picture.sprite->setVisible(picture.sprite == shown);
        }
    }
    bool zoomed = pressedAction_ && look == Look::PRESSED;
    // zoomScale_ is added to full size: 0.1 shows the pressed button at 1.1, and a negative value
    // shrinks it.
    holder_->setScale(zoomed ? 1.0f + zoomScale_ : 1.0f);
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    // An existing label is updated in place. Without one, rebuildTitle creates it once both font
    // and text are set, so the two setters can be called in either order.
    if (title_) {
        title_->setString(text);
    } else {
        rebuildTitle();
    }
}

void Button::setTitleFontName(const std::string& font) {
    if (font != titleFont_) {
        titleFont_ = font;
        rebuildTitle();
    }
}

void Button::setTitleFontSize(float size) {
    if (size != titleFontSize_) {
        titleFontSize_ = size;
        rebuildTitle();
    }
}

void Button::setTitleColor(const Color3B& color) {
    // Stored as well as applied, because rebuildTitle makes a new label that needs the colour
    // again.
    titleColor_ = color;
    if (title_) {
        title_->setTextColor(Color4B(color, 255));
    }
}

void Button::rebuildTitle() {
    if (title_) {
        title_->removeFromParent();
        title_ = nullptr;
    }
    if (titleFont_.empty() || titleText_.empty()) {
        return;
    }
    title_ = Label::createWithTTF(titleText_, titleFont_, titleFontSize_);
    // The button then goes without a title, but text and font are kept, so a later change tries
    // again.
    if (!title_) {
        return;
    }
    title_->setTextColor(Color4B(titleColor_, 255));
    holder_->addChild(title_, 1);
    layoutRenderers();
}

Widget* Button::createCloneInstance() const {
    // A bare button; copySpecialProperties supplies the pictures and the title.
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    // The cast is unchecked, so the model must be a Button.
    const auto* button = static_cast<const Button*>(model);
    ignoreSize_ = button->ignoreSize_;
    Size size = getContentSize();
    for (int i = 0; i < 3; ++i) {
        // loadPicture is used instead of the public loaders so that the size is settled below,
        // after all three pictures are in place, and not on the way.
        loadPicture(static_cast<Look>(i), button->pictures_[i].name, button->pictures_[i].type);
    }
    if (!ignoreSize_) {
        Widget::setContentSize(size);
    } else if (pictures_[0].sprite) {
        Widget::setContentSize(pictures_[0].sprite->getContentSize());
    }
    // Fields are set directly rather than through the setters, which would rebuild the title for
    // each change.
    pressedAction_ = button->pressedAction_;
    zoomScale_ = button->zoomScale_;
    titleColor_ = button->titleColor_;
    titleFont_ = button->titleFont_;
    titleFontSize_ = button->titleFontSize_;
    titleText_ = button->titleText_;
    rebuildTitle();
    // Still needed after rebuildTitle, which returns without a layout when there is no title to
    // show.
    layoutRenderers();
}

} // namespace engine

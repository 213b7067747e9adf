/*
 * Shows a string through a Label that exists only once a font name is set and the font has loaded.
 * The setters keep their values in the widget, so text, size and alignment can be given before
 * there is a label. A new font or size replaces the label in rebuildLabel, while other changes
 * only run layoutLabel on the current one.
 */
#include "ui/Text.h"

#include "scene/Label.h"

namespace engine {

Text* Text::create() {
    auto* text = new Text();
    text->init();
    text->autorelease();
    return text;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    widget->setString(text);
    // The size is set before the font name: without a name no label is built, so the label is
    // created once, with the right size.
    widget->setFontSize(fontSize);
    widget->setFontName(fontName);
    return widget;
}

void Text::setString(const std::string& text) {
    text_ = text;
    if (label_) {
        label_->setString(text);
        layoutLabel();
    }
}

void Text::setFontName(const std::string& font) {
    if (font != fontName_) {
        fontName_ = font;
        rebuildLabel();
    }
}

void Text::setFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        rebuildLabel();
    }
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    layoutLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    layoutLabel();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    layoutLabel();
}

void Text::setContentSize(const Size& size) {
    // Giving a size switches the widget to a fixed box. layoutLabel calls Widget::setContentSize
    // directly, so measuring the text does not trigger this switch or call back into here.
    ignoreSize_ = false;
    Widget::setContentSize(size);
    layoutLabel();
}

void Text::rebuildLabel() {
    if (label_) {
        removeProtectedRenderer(label_);
        label_ = nullptr;
    }
    if (fontName_.empty()) {
        return;
    }
    label_ = Label::createWithTTF(text_, fontName_, fontSize_);
    if (!label_) {
        return;
    }
    addProtectedRenderer(label_);
    layoutLabel();
}

void Text::layoutLabel() {
    if (!label_) {
        return;
    }
    label_->setAlignment(hAlignment_, vAlignment_);
    if (ignoreSize_) {
        // Zero dimensions lift the limits on the label, so it reports the natural size of its
        // text, which becomes the widget's size.
        label_->setDimensions(0, 0);
        Widget::setContentSize(label_->getContentSize());
    } else {
        label_->setDimensions(getContentSize().width, getContentSize().height);
    }
    const Size& box = getContentSize();
    label_->setPosition(box.width * 0.5f, box.height * 0.5f);
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model) {
    const auto* text = static_cast<const Text*>(model);
    Size size = getContentSize();
    ignoreSize_ = text->ignoreSize_;
    text_ = text->text_;
    hAlignment_ = text->hAlignment_;
    vAlignment_ = text->vAlignment_;
    fontSize_ = text->fontSize_;
    fontName_ = text->fontName_;
    // In fixed mode the widget keeps the size it already has, not the model's. The fields are
    // written directly so that only rebuildLabel below creates a label.
    if (!ignoreSize_) {
        Widget::setContentSize(size);
    }
    rebuildLabel();
}

} // namespace engine

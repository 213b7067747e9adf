/*
 * Displays one string by driving a child Label and keeping the label and the widget's box in step.
 * Two modes share layoutLabel: either the widget takes the measured size of the text, or the text
 * is laid out inside a size given by the caller. The string, font and alignment live in the widget
 * itself, so they survive when rebuildLabel discards the label.
 */
#include "ui/TextWidget.h"

#include "scene/Label.h"

namespace engine {

TextWidget* TextWidget::create() {
    auto* text = new TextWidget();
    text->init();
    text->autorelease();
    return text;
}

TextWidget* TextWidget::create(const std::string& text, const std::string& fontName, float fontSize) {
    TextWidget* widget = create();
    widget->setString(text);
    widget->setFontSize(fontSize);
    widget->setFontName(fontName);
    return widget;
}

void TextWidget::setString(const std::string& text) {
    // Stored even without a label; rebuildLabel passes it on when one is created.
    text_ = text;
    if (label_) {
        label_->setString(text);
        layoutLabel();
    }
}

void TextWidget::setFontName(const std::string& font) {
    if (font != fontName_) {
        fontName_ = font;
        rebuildLabel();
    }
}

void TextWidget::setFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        rebuildLabel();
    }
}

void TextWidget::setTextHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    layoutLabel();
}

void TextWidget::setTextVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    layoutLabel();
}

void TextWidget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    layoutLabel();
}

void TextWidget::setContentSize(const Size& size) {
    // An explicit size ends the mode in which the box follows the text;
    // ignoreContentAdaptWithSize(true) brings it back and measures the text again.
    ignoreSize_ = false;
    Widget::setContentSize(size);
    layoutLabel();
}

void TextWidget::rebuildLabel() {
    if (label_) {
        removeProtectedRenderer(label_);
        // Cleared at once, because the two returns below can leave the widget without a label, and
        // the other methods test this pointer before using it.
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

void TextWidget::layoutLabel() {
    if (!label_) {
        return;
    }
    label_->setAlignment(hAlignment_, vAlignment_);
    if (ignoreSize_) {
        label_->setDimensions(0, 0);
        Widget::setContentSize(label_->getContentSize());
    } else {
        label_->setDimensions(getContentSize().width, getContentSize().height);
    }
    const Size& box = getContentSize();
    // Half the box in each direction is its centre. The box is read after the branch above, which
    // may just have changed it: text measured at 80 by 20 puts the label at 40, 10.
    label_->setPosition(box.width * 0.5f, box.height * 0.5f);
}

Widget* TextWidget::createCloneInstance() const {
    return TextWidget::create();
}

void TextWidget::copySpecialProperties(const Widget* model) {
    const auto* text = static_cast<const TextWidget*>(model);
    Size size = getContentSize();
    ignoreSize_ = text->ignoreSize_;
    text_ = text->text_;
    hAlignment_ = text->hAlignment_;
    vAlignment_ = text->vAlignment_;
    fontSize_ = text->fontSize_;
    fontName_ = text->fontName_;
    if (!ignoreSize_) {
        Widget::setContentSize(size);
    }
    // The fields above were assigned without their setters, so this one call brings the label in
    // line with all of them.
    rebuildLabel();
}

} // namespace engine

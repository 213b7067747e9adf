#include "ui/Text.h"

namespace engine {

Text* Text::create() {
    auto* text = new Text();
    text->init();
    text->autorelease();
    return text;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    widget->setFontName(fontName);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

void Text::setString(const std::string& text) {
    text_ = text;
}

void Text::setFontName(const std::string& font) {
    fontName_ = font;
}

void Text::setFontSize(float size) {
    fontSize_ = size;
}

void Text::setTextHorizontalAlignment(HAlignment alignment) {
    hAlignment_ = alignment;
}

void Text::setTextVerticalAlignment(VAlignment alignment) {
    vAlignment_ = alignment;
}

void Text::setContentSize(const Size& size) {
    ignoreSize_ = false;
    Widget::setContentSize(size);
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model) {
    const auto* text = static_cast<const Text*>(model);
    setFontName(text->fontName_);
    setFontSize(text->fontSize_);
    setTextHorizontalAlignment(text->hAlignment_);
    setTextVerticalAlignment(text->vAlignment_);
    setString(text->text_);
    ignoreSize_ = text->ignoreSize_;
}

} // namespace engine

// TextWidget: a widget that shows one string in a TTF font at a size, aligned inside its box. Its size
// follows the text unless a size is given (then the text wraps and aligns inside that area). The text is
// drawn once a font is named; a font that cannot be opened is logged and leaves the widget blank (the string
// is still kept). The widget's colour tints the text.
// Uses: ui/Widget, scene/Label.
#pragma once

#include "scene/Label.h"
#include "ui/Widget.h"

#include <string>

namespace engine {

class TextWidget : public Widget {
public:
    static TextWidget* create();
    static TextWidget* create(const std::string& text, const std::string& fontName, float fontSize);
    const char* getTypeName() const override { return "TextWidget"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return hAlignment_; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return vAlignment_; }

    Label* getVirtualRenderer() const { return label_; }

    // True (the default): the size is the text's. False: the text lays out inside the given size.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

protected:
    TextWidget() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void rebuildLabel();
    void layoutLabel();

    Label* label_ = nullptr;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 24.0f;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    bool ignoreSize_ = true;
};

} // namespace engine

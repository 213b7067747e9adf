// Text: a widget that shows one string in a TTF font at a size, aligned inside its box. Its size follows
// the text unless a size is given (then the text wraps and aligns inside that area).
// Uses: ui/Widget, scene/Label.
#pragma once

#include "ui/Widget.h"

#include <string>

namespace engine {

class Text : public Widget {
public:
    enum class HAlignment : int {
        LEFT = 0,
        CENTER = 1,
        RIGHT = 2,
    };
    enum class VAlignment : int {
        TOP = 0,
        CENTER = 1,
        BOTTOM = 2,
    };

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    const char* getTypeName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(HAlignment alignment);
    HAlignment getTextHorizontalAlignment() const { return hAlignment_; }
    void setTextVerticalAlignment(VAlignment alignment);
    VAlignment getTextVerticalAlignment() const { return vAlignment_; }

    // True (the default): the size is the text's. False: the text lays out inside the given size.
    void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

protected:
    Text() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = 24.0f;
    HAlignment hAlignment_ = HAlignment::LEFT;
    VAlignment vAlignment_ = VAlignment::TOP;
    bool ignoreSize_ = true;
};

} // namespace engine

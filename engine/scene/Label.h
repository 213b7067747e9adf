// Label: a line or block of text drawn from a TrueType font file (scene/FontFace, laid out by
// scene/TextLayout) at a size in points, in a text colour, aligned inside its dimensions. Without dimensions
// the label is as large as its text; with a width, lines wrap at that width. The text is rendered into a
// texture of its own whenever it changes; the node's colour and opacity tint it like any sprite. Dimensions
// are cut to MAX_TEXTURE_SIDE and the font size to 1 to MAX_FONT_SIZE before they become whole pixels; text
// whose picture would be larger than MAX_TEXTURE_SIDE on a side is measured first and not rendered (one error
// line). Text that is not UTF-8 is drawn with a replacement character for each bad run (one error line when
// it is set).
#pragma once

#include "scene/Sprite.h"
#include "scene/TextAlignment.h"

#include <string>

namespace engine {

class FontFace;

class Label : public Sprite {
public:
    // Null (logged) when the font file cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    const char* getTypeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // Zero width or height: as large as the text on that axis.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }

    // The largest texture side a label asks for, in pixels: the smallest largest side among the GL
    // drivers the game runs on allow at least this much.
    static constexpr int MAX_TEXTURE_SIDE = 4096;
    static constexpr float MAX_FONT_SIZE = 512.0f;

    // Closes every font opened so far, so that a program reading many font files in turn (the font
    // fuzzing run) holds none of them; no label made before may be used again.
    static void closeFonts();

private:
    Label() = default;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    // Keeps the text and its characters (logging text that is not UTF-8).
    void takeText(const std::string& text);
    void updateTexture();

    std::string text_;
    std::u32string characters_;
    FontFace* face_ = nullptr;
    Color4B textColor_ = Color4B::WHITE;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
};

} // namespace engine

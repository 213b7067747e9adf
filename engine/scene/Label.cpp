/*
 * Renders text into a premultiplied RGBA texture that the sprite then shows. Creation finds the
 * font, opens its face and decodes the text; after that, a changed text, colour, alignment or box
 * runs updateTexture, which lays the characters out, merges the glyphs' coverage into one picture,
 * colours it and hands it to the sprite. The decoded characters are kept, so a new colour or box
 * does not decode the text again. The face must be set before characters are laid out, which is
 * why creation opens it first.
 */
#include "scene/Label.h"

#include "base/Log.h"
#include "render/Texture.h"
#include "scene/FontFace.h"
#include "scene/TextLayout.h"
#include "system/Files.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A side from data in whole pixels: 0 for none, at most MAX_TEXTURE_SIDE (the float is cut first, so the
// conversion is always defined).
int boxSide(float side) {
    // Fractions are dropped: 100.9 gives 100, and 0.5 gives 0, which counts as no box on that
    // side.
    return static_cast<int>(std::clamp(side, 0.0f, static_cast<float>(Label::MAX_TEXTURE_SIDE)));
}

// The first characters of a text for a log line, so that a long text is never copied whole, and its line
// breaks written out, so that the line stays one line.
std::string excerpt(const std::string& text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) {
        return printableText(text);
    }
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so that the cut falls before a whole
    // character: when byte 40 is the third of a three-byte character, the cut moves to 38.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return printableText(text.substr(0, cut)) + "...";
}

// Takes 0 as the start, 1 as the middle and anything else as the end, so the numeric values of
// both alignment enums matter. With a space of 100 and 31 used, the offsets are 0, 34 and 69. Text
// that is larger than its box starts at 0 and is cut at the far end.
int alignedOffset(int space, int used, int alignment) {
    if (space <= used || alignment == 0) {
        return 0;
    }
    return alignment == 1 ? (space - used) / 2 : space - used;
}

} // namespace

void Label::closeFonts() {
    FontFace::closeAll();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        // Gives up the creator's reference. On success autorelease takes it over, so a caller that
        // wants to keep the label must retain it or add it to a parent.
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    init();
    const std::string path = Files::getInstance()->resolvePath(fontFile);
    if (path.empty()) {
        ENGINE_LOG_ERROR("%s: font not found", fontFile.c_str());
        return false;
    }
    // Cut before rounding, so 0.2 becomes 1 and 600 becomes 512. Sizes such as 17.6 and 18.3 both
    // become 18 and share one face.
    face_ = FontFace::get(path, static_cast<int>(std::lround(std::clamp(fontSize, 1.0f, MAX_FONT_SIZE))));
    if (!face_) {
        return false;
    }
    takeText(text);
    // Set directly instead of through the setters, each of which would render the texture again.
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    takeText(text);
    updateTexture();
}

void Label::takeText(const std::string& text) {
    text_ = text;
    // The characters are used even when decoding reports bad runs, so the label still shows the
    // rest of the text.
    if (!TextLayout::decode(text_, characters_)) {
        ENGINE_LOG_ERROR("text \"%s\" (%zu bytes) is not all UTF-8; each bad run is drawn as a replacement "
                         "character",
                         excerpt(text_).c_str(), text_.size());
    }
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) {
        return;
    }
    // This colour is written into the pixels, so changing it renders the text again, unlike the
    // node's own colour, which tints the finished texture.
    textColor_ = color;
    updateTexture();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateTexture();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateTexture();
}

void Label::updateTexture() {
    // 1. The text laid out, wrapped at the width when there is one.
    const int boxWidth = boxSide(dimensions_.width);
    const int boxHeight = boxSide(dimensions_.height);
    TextLayout layout;
    if (!characters_.empty()) {
        layout.lay(*face_, characters_, boxWidth, hAlignment_, MAX_TEXTURE_SIDE);
    }
    long long textWidth = layout.width();
    long long textHeight = layout.height();
    // Compared as long long, before the sizes are narrowed to int. Zero sizes leave the clipping
    // range below empty, so a label with a full box becomes a blank picture of that box.
    if (textWidth > MAX_TEXTURE_SIDE || textHeight > MAX_TEXTURE_SIDE) {
        ENGINE_LOG_ERROR(
            "text \"%s\" (%zu bytes) would need %lldx%lld pixels, beyond the largest texture side "
            "of %d; it is not drawn",
            excerpt(text_).c_str(), text_.size(), textWidth, textHeight, MAX_TEXTURE_SIDE);
        textWidth = 0;
        textHeight = 0;
    }
    const int width = boxWidth > 0 ? boxWidth : static_cast<int>(textWidth);
    const int height = boxHeight > 0 ? boxHeight : static_cast<int>(textHeight);
    if (width <= 0 || height <= 0) {
        // A texture needs both sides, so an empty rectangle is shown instead, with the size still
        // passed on: empty text in a box 200 wide and without a height passes 200x0.
        setTextureRect(Rect::ZERO, false, Size(static_cast<float>(width), static_cast<float>(height)));
        return;
    }
    // 2. The glyphs' coverage placed in the box by the alignment, cut at the text's picture and the box.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const long long left = alignedOffset(width, static_cast<int>(textWidth), static_cast<int>(hAlignment_));
    const long long top = alignedOffset(height, static_cast<int>(textHeight), static_cast<int>(vAlignment_));
    // The glyphs are cut to where the text and the box overlap. Text 60 wide, aligned to the end
    // of a box of 100, covers 40 to 100; text 150 wide covers 0 to 100.
    const long long right = std::min<long long>(width, left + textWidth);
    const long long bottom = std::min<long long>(height, top + textHeight);
    for (const TextLayout::PlacedGlyph& placed : layout.glyphs()) {
        const GlyphPicture& glyph = *placed.picture;
        for (int gy = 0; gy < glyph.height; ++gy) {
            const long long y = top + placed.y + gy;
            if (y < top || y >= bottom) {
                continue;
            }
            for (int gx = 0; gx < glyph.width; ++gx) {
                const long long x = left + placed.x + gx;
                if (x < left || x >= right) {
                    continue;
                }
                std::uint8_t& out = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x)];
                // Where glyphs overlap, the stronger coverage wins; a sum could pass 255 and wrap.
                out = std::max(out, glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx]);
            }
        }
    }
    // 3. In the text colour, premultiplied.
    std::vector<std::uint8_t> pixels(coverage.size() * 4, 0);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Coverage is scaled by the colour's alpha first and the channels by the result, so no
        // channel exceeds its alpha: coverage 128 with alpha 128 gives 64, and a red of 255
        // becomes 64.
        const unsigned int alpha = coverage[i] * textColor_.a / 255u;
        pixels[i * 4 + 0] = static_cast<std::uint8_t>(textColor_.r * alpha / 255u);
        pixels[i * 4 + 1] = static_cast<std::uint8_t>(textColor_.g * alpha / 255u);
        pixels[i * 4 + 2] = static_cast<std::uint8_t>(textColor_.b * alpha / 255u);
        pixels[i * 4 + 3] = static_cast<std::uint8_t>(alpha);
    }
    Texture* texture = Texture::createWithData(pixels.data(), width, height, true);
    if (!texture) {
        return;
    }
    setTexture(texture);
    // The new texture can differ in size from the last one, so the rectangle is set again to cover
    // all of it.
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

} // namespace engine

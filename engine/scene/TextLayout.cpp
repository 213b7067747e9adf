#include "scene/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r';
}

bool isWrapPoint(char32_t c) {
    return c == U' ' || c == U'\t' || isLineBreak(c);
}

// Whole pixels of a 26.6 pen position, rounded down.
long long floorPixels(long long pen) {
    return pen >= 0 ? pen / 64 : -((-pen + 63) / 64);
}

// The extent of a run of glyphs from its first pen position.
struct Extent {
    long long pen = 0;
    long long left = 0;
    long long right = 0;
    unsigned int previous = 0;
    bool started = false;

    // The glyph's left edge, after moving the pen by the kerning with the glyph before.
    long long add(FontFace& face, unsigned int index, const GlyphPicture& picture) {
        if (started) {
            pen += face.kerning(previous, index);
        }
        const long long x = floorPixels(pen) + picture.left;
        left = std::min(left, x);
        right = std::max(right, x + picture.width);
        pen += picture.advance;
        previous = index;
        started = true;
        return x;
    }
    long long width() const { return std::max(right, floorPixels(pen)) - left; }
};

} // namespace

bool TextLayout::decode(std::string_view text, std::u32string& characters) {
    characters.clear();
    bool valid = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
        bool good = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            good = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8 either.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        good = good && c >= kSmallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (good) {
            characters.push_back(c);
            i += static_cast<std::size_t>(length);
            continue;
        }
        valid = false;
        if (characters.empty() || characters.back() != kReplacement) {
            characters.push_back(kReplacement);
        }
        // On to the next byte that can start a character.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return valid;
}

long long TextLayout::place(FontFace& face, const std::u32string& characters, Line line, int maxSide,
                            std::vector<PlacedGlyph>& out) const {
    const std::size_t first = out.size();
    Extent extent;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        if (isLineBreak(characters[i])) {
            continue;
        }
        const unsigned int index = face.glyphIndex(characters[i]);
        const GlyphPicture& picture = face.glyph(index, maxSide);
        const long long x = extent.add(face, index, picture);
        out.push_back({&picture, x, face.ascent() - picture.top});
    }
    for (std::size_t g = first; g < out.size(); ++g) {
        out[g].x -= extent.left;
    }
    return extent.width();
}

std::size_t TextLayout::fitting(FontFace& face, const std::u32string& characters, std::size_t begin,
                                int wrapWidth, int maxSide) const {
    Extent extent;
    std::size_t count = 0;
    for (std::size_t i = begin; i < characters.size(); ++i, ++count) {
        if (!isLineBreak(characters[i])) {
            const unsigned int index = face.glyphIndex(characters[i]);
            extent.add(face, index, face.glyph(index, maxSide));
        }
        if (extent.width() >= wrapWidth) {
            break;
        }
    }
    return count;
}

void TextLayout::lay(FontFace& face, const std::u32string& characters, int wrapWidth,
                     TextHAlignment alignment, int maxSide) {
    glyphs_.clear();
    // 1. Lines: up to a line break, or, when wrapping, up to the last wrap point before the width is full.
    std::vector<Line> lines;
    std::size_t i = 0;
    do {
        const std::size_t begin = i;
        const std::size_t fits = wrapWidth > 0 ? fitting(face, characters, begin, wrapWidth, maxSide) : 0;
        std::size_t count = 0;
        std::size_t wrapPoint = 0;
        while (i < characters.size()) {
            const char32_t c = characters[i++];
            ++count;
            if (wrapWidth > 0 ? isWrapPoint(c) : isLineBreak(c)) {
                wrapPoint = i;
                if (c == U'\n' || (c == U'\r' && (i == characters.size() || characters[i] != U'\n'))) {
                    break;
                }
            }
            if (count == fits) {
                break;
            }
        }
        if (wrapPoint > begin && i < characters.size()) {
            i = wrapPoint;
        }
        lines.push_back({begin, i});
    } while (i < characters.size());

    // 2. Each line's glyphs, then the picture's size, then the lines aligned in it.
    std::vector<long long> widths;
    std::vector<std::size_t> starts;
    width_ = 0;
    for (const Line& line : lines) {
        starts.push_back(glyphs_.size());
        widths.push_back(place(face, characters, line, maxSide, glyphs_));
        width_ = std::max(width_, widths.back());
    }
    if (wrapWidth > 0 && (lines.size() > 1 || width_ > wrapWidth)) {
        width_ = wrapWidth;
    }
    const long long skip = face.lineSkip();
    height_ = std::max<long long>(face.height(), skip) + skip * static_cast<long long>(lines.size() - 1);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const long long free = width_ - widths[l];
        // A centred line that cannot sit exactly in the middle goes half a pixel right.
        const long long x = alignment == TextHAlignment::CENTER  ? (free >= 0 ? (free + 1) / 2 : -(-free / 2))
                            : alignment == TextHAlignment::RIGHT ? free
                                                                 : 0;
        const std::size_t end = l + 1 < lines.size() ? starts[l + 1] : glyphs_.size();
        for (std::size_t g = starts[l]; g < end; ++g) {
            glyphs_[g].x += x;
            glyphs_[g].y += skip * static_cast<long long>(l);
        }
    }
}

} // namespace engine

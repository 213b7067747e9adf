// TextLayout: where each glyph of a UTF-8 text goes in the text's picture, for one font face. Lines end
// at line breaks and, given a width, wrap after the last space or tab that keeps them within it (a word
// longer than the width is cut); the space stays at the end of its line. A line is as wide as its glyphs
// reach or its pen moves, whichever is further; the picture is as wide as the widest line (as wide as
// the wrap width once the text wraps) and one line skip high per line below the first line's height;
// lines are aligned inside it. Bytes that are not UTF-8 become the replacement character.
#pragma once

#include "scene/FontFace.h"
#include "scene/TextAlignment.h"

#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
public:
    struct PlacedGlyph {
        const GlyphPicture* picture;
        // The picture's top left pixel in the text's picture.
        long long x;
        long long y;
    };

    // The characters of `text`; false when some bytes were not UTF-8 (each such run is one U+FFFD).
    static bool decode(std::string_view text, std::u32string& characters);

    // Lays `characters` out; `wrapWidth` 0 breaks lines only at line breaks. Glyphs larger than
    // `maxSide` are left out (FontFace logs them).
    void lay(FontFace& face, const std::u32string& characters, int wrapWidth, TextHAlignment alignment,
             int maxSide);

    long long width() const { return width_; }
    long long height() const { return height_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

private:
    struct Line {
        std::size_t begin;
        std::size_t end;
    };
    // The line's glyphs placed from x = 0, and how wide it is.
    long long place(FontFace& face, const std::u32string& characters, Line line, int maxSide,
                    std::vector<PlacedGlyph>& out) const;
    // How many characters from `begin` fit within `wrapWidth`.
    std::size_t fitting(FontFace& face, const std::u32string& characters, std::size_t begin, int wrapWidth,
                        int maxSide) const;

    long long width_ = 0;
    long long height_ = 0;
    std::vector<PlacedGlyph> glyphs_;
};

} // namespace engine

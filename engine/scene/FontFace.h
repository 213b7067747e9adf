// FontFace: one TrueType font file at one size in pixels, read through Files and rasterised by FreeType
// with its hinting, each glyph's coverage kept once it has been made. Gives the metrics in whole pixels
// as labels lay text out with them: the ascent and line height rounded up, the advances hinted, the
// kerning of the font's pair-positioning table in 1/64 pixel. Faces are shared by file and size for the
// life of the process, until closeAll.
#pragma once

#include "scene/PairKerning.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A glyph's coverage, 0 to 255, top row first, placed from the pen at the baseline: `left` pixels to the
// right and `top` pixels up to its first row.
struct GlyphPicture {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Hinted advance in 1/64 pixel.
    long advance = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    // The face of `path` (a full path) at `pixelSize`, opened on first use; null, with one error line
    // naming the file, when it cannot be read or is not a font FreeType reads.
    static FontFace* get(const std::string& path, int pixelSize);
    // Closes every face, so that a program reading many font files in turn holds none of them; no face
    // got before may be used again.
    static void closeAll();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int ascent() const { return ascent_; }
    // From the ascent to the descent, rounded up: the height of one line of a picture.
    int height() const { return height_; }
    // From one baseline to the next.
    int lineSkip() const { return lineSkip_; }

    // The glyph of a character (0, the font's missing-glyph picture, when it has none).
    unsigned int glyphIndex(char32_t character) const;
    // The glyph's picture, made on first use. A glyph the font cannot make, or one larger than
    // `maxSide` on a side, is an empty picture with no advance (one error line for the first such glyph
    // of the face).
    const GlyphPicture& glyph(unsigned int index, int maxSide);
    // The change of advance between two glyphs that follow each other, in 1/64 pixel.
    long kerning(unsigned int left, unsigned int right) const;

private:
    FontFace() = default;
    bool open(const std::string& path, int pixelSize);
    void reportGlyph(unsigned int index, const std::string& fault);

    std::string path_;
    std::vector<std::uint8_t> bytes_;
    void* face_ = nullptr;
    int ascent_ = 0;
    int height_ = 0;
    int lineSkip_ = 0;
    // 1/64 pixel per font unit, in 16.16.
    long scale_ = 0;
    PairKerning kerning_;
    std::map<unsigned int, GlyphPicture> glyphs_;
    bool glyphFaultReported_ = false;
};

} // namespace engine

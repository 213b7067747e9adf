/*
 * Opens fonts through FreeType and turns their glyphs into coverage pictures, keeping both the
 * faces and the pictures once made. A face is looked up by path and size, or else read, opened,
 * sized and measured before it enters the shared map, so a caller gets a fully opened one or null.
 * Glyph pictures are then filled in on demand: load, measure the outline, render into the face's
 * slot, copy the rows out. The map, the library and each face's slot are shared without a lock, so
 * calls must not overlap between threads.
 */
#include "scene/FontFace.h"

#include "base/Log.h"
#include "system/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace engine {

namespace {

// Hinted as the font's own instructions say, antialiased.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// 26.6 fixed point rounded up to whole pixels.
int ceilPixels(FT_Long value) {
    // Adding 63 before dividing by 64 rounds up: 65 becomes 128 >> 6 = 2, while 64 becomes 127 >>
    // 6 = 1.
    return static_cast<int>((value + 63) >> 6);
}

// FreeType's text for an error, or its number when it was built without texts.
std::string describe(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? text : "FreeType error " + std::to_string(error);
}

FT_Library library() {
    // Made once and kept, reachable, to the very end (leak checkers run after static destructors).
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        // A failed start is kept as null in the static, so it is logged once and not tried again;
        // `open` then fails for every font.
        if (FT_Init_FreeType(&made) != 0) {
            ENGINE_LOG_ERROR("the font rasteriser cannot start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return shared;
}

// Open faces by full path and pixel size. Never destroyed, like the library.
std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>>& openFaces() {
    // A map does not move its elements when others are added, and each face sits behind its own
    // pointer, so what `get` returned stays good until closeAll.
    static auto& faces = *new std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>>();
    return faces;
}

} // namespace

FontFace* FontFace::get(const std::string& path, int pixelSize) {
    auto& faces = openFaces();
    if (auto found = faces.find({path, pixelSize}); found != faces.end()) {
        return found->second.get();
    }
    // make_unique cannot reach the private constructor. If `open` fails, the destructor closes
    // what was opened and nothing is stored, so a later call tries the file again.
    std::unique_ptr<FontFace> face(new FontFace());
    if (!face->open(path, pixelSize)) {
        return nullptr;
    }
    return (faces[{path, pixelSize}] = std::move(face)).get();
}

void FontFace::closeAll() {
    openFaces().clear();
}

FontFace::~FontFace() {
    // This body runs before the members are destroyed, so the FreeType face is closed while the
    // bytes it reads from still exist.
    if (face_) {
        FT_Done_Face(static_cast<FT_Face>(face_));
    }
}

bool FontFace::open(const std::string& path, int pixelSize) {
    path_ = path;
    FT_Library shared = library();
    if (!shared) {
        return false;
    }
    bytes_ = Files::getInstance()->readBytes(path);
    if (bytes_.empty()) {
        // A file that could not be read has been reported by Files, with the reason.
        std::error_code error;
        // The size is asked for only to tell an empty file from a failed read; this overload
        // reports errors through `error` instead of throwing.
        if (std::filesystem::file_size(path, error) == 0 && !error) {
            ENGINE_LOG_ERROR("%s: font cannot be opened: the file is empty", path.c_str());
        }
        return false;
    }
    FT_Face face = nullptr;
    // FreeType does not copy the buffer: bytes_ must not be changed or resized while the face is
    // open. Index 0 takes the first face of a collection.
    FT_Error error = FT_New_Memory_Face(shared, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face);
    if (error != 0) {
        ENGINE_LOG_ERROR("%s: font cannot be opened: %s", path.c_str(), describe(error).c_str());
        return false;
    }
    // Stored before the remaining checks, so that the destructor also closes a face that fails one
    // of them.
    face_ = face;
    if (!FT_IS_SCALABLE(face)) {
        ENGINE_LOG_ERROR("%s: font cannot be opened: it has no outlines", path.c_str());
        return false;
    }
    // The size is in 1/64 point, and with no resolution given FreeType uses 72 dpi, where a point
    // is a pixel: 24 pixels are passed as 1536.
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
    if (error != 0) {
        ENGINE_LOG_ERROR("%s: font cannot be opened at %d pixels: %s", path.c_str(), pixelSize,
                         describe(error).c_str());
        return false;
    }
    const FT_Fixed yScale = face->size->metrics.y_scale;
    // The scale turns font units into 1/64 pixel. The descender is negative, and the height is
    // rounded once from the whole span: 1800 and -520 at a scale of 1.0 give 2320 / 64, so 37,
    // where rounding each part first would give 29 + 9 = 38.
    ascent_ = ceilPixels(FT_MulFix(face->ascender, yScale));
    height_ = ceilPixels(FT_MulFix(static_cast<FT_Long>(face->ascender) - face->descender, yScale));
    lineSkip_ = ceilPixels(FT_MulFix(face->height, yScale));
    scale_ = face->size->metrics.x_scale;
    // The glyph-positioning table, when the font has one, for its kerning.
    FT_ULong length = 0;
    // The first call, without a buffer, asks for the table's length, which is held to the file's
    // size before memory is set aside for it. A font without a usable table still opens.
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) == 0 && length > 0 &&
        length <= bytes_.size()) {
        std::vector<std::uint8_t> table(length);
        if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length) == 0) {
            kerning_.setTable(std::move(table));
        }
    }
    return true;
}

unsigned int FontFace::glyphIndex(char32_t character) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), character);
}

long FontFace::kerning(unsigned int left, unsigned int right) const {
    const int change = kerning_.adjustment(left, right);
    // For 2048 units per em at 16 pixels the scale is 0.5, so a change of -100 units becomes -50,
    // about -0.8 pixel.
    return change == 0 ? 0 : static_cast<long>(FT_MulFix(change, scale_));
}

void FontFace::reportGlyph(unsigned int index, const std::string& fault) {
    if (!glyphFaultReported_) {
        glyphFaultReported_ = true;
        ENGINE_LOG_ERROR(
            "%s: glyph %u cannot be drawn: %s; glyphs of this font that cannot be drawn are left out",
            path_.c_str(), index, fault.c_str());
    }
}

const GlyphPicture& FontFace::glyph(unsigned int index, int maxSide) {
    if (auto found = glyphs_.find(index); found != glyphs_.end()) {
        return found->second;
    }
    // Stored empty before anything can fail, so a glyph that cannot be made is not tried again.
    // The key is the index alone: `maxSide` counts only on the first call for a glyph.
    GlyphPicture& picture = glyphs_[index];
    auto* face = static_cast<FT_Face>(face_);
    FT_Error error = FT_Load_Glyph(face, index, kLoadFlags);
    if (error == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Measured before it is rasterised: a damaged glyph can claim any size.
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        // Widened so that the difference of two extreme coordinates cannot overflow. The division
        // cuts fractions: 262200 units measure as 4096, and the rendered size is checked again
        // below.
        const long long width = (static_cast<long long>(box.xMax) - box.xMin) / 64;
        const long long height = (static_cast<long long>(box.yMax) - box.yMin) / 64;
        if (width > maxSide || height > maxSide) {
            reportGlyph(index, "it would be " + std::to_string(width) + "x" + std::to_string(height) +
                                   " pixels, beyond the largest texture side of " + std::to_string(maxSide));
            return picture;
        }
    }
    if (error == 0) {
        error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (error != 0) {
        reportGlyph(index, describe(error));
        return picture;
    }
    // The copy below needs one byte per pixel and rows stored from the top down. A bitmap embedded
    // in the font skips the outline check and is held to the limit here.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0 ||
        static_cast<long long>(bitmap.width) > maxSide || static_cast<long long>(bitmap.rows) > maxSide) {
        reportGlyph(index, "it came out as a " + std::to_string(bitmap.width) + "x" +
                               std::to_string(bitmap.rows) + " picture of mode " +
                               std::to_string(static_cast<int>(bitmap.pixel_mode)));
        return picture;
    }
    picture.left = face->glyph->bitmap_left;
    picture.top = face->glyph->bitmap_top;
    picture.width = static_cast<int>(bitmap.width);
    picture.height = static_cast<int>(bitmap.rows);
    // A blank glyph such as a space has no rows but keeps its advance.
    picture.advance = face->glyph->advance.x;
    picture.coverage.resize(static_cast<std::size_t>(picture.width) *
                            static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // `pitch` can be larger than the width, so rows are copied one by one into a picture
        // without padding.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + picture.width,
                  picture.coverage.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
    return picture;
}

} // namespace engine

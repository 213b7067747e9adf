/*
 * Turns property-list sprite sheets into frames that are looked up by name. addSheet resolves the
 * path, takes the parsed sheet from readAhead_ or from its file, loads the picture and passes both
 * to addFrames, which checks each entry and stores it in frames_. sheets_ records, by resolved
 * path, which names a sheet brought in; it also decides whether a sheet counts as loaded, so the
 * removal methods keep it in step with frames_. Calling decodeAhead first is optional and moves
 * the reading to an earlier moment.
 */
#include "scene/SheetLibrary.h"

#include "base/Log.h"
#include "render/TextureLibrary.h"
#include "system/Files.h"
#include "system/PropertyList.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// The numbers of a text such as "{{1,2},{3,4}}" or "{5,6}", in order; nothing unless there are exactly
// `count` of them and nothing but braces, commas and spaces between them.
std::optional<std::vector<float>> parseNumbers(const std::string& text, std::size_t count) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // Braces and commas are skipped, not matched, so "{1,2,3,4}" gives the same four numbers
        // as "{{1,2},{3,4}}"; the count check at the end is what tells a point from a rectangle.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // strtof leaves `end` at `p` when no number starts there, which would loop forever if it
        // were not refused. It also accepts "inf" and "nan", which must not reach the rectangle
        // arithmetic.
        if (end == p || !std::isfinite(value)) {
            return std::nullopt;
        }
        numbers.push_back(value);
        p = end;
    }
    if (numbers.size() != count) {
        return std::nullopt;
    }
    return numbers;
}

// Nothing for a missing key as well as for malformed text, so readFrame needs a single test per
// value. The order is x, y, width, height.
std::optional<Rect> parseRect(const PropertyList* value) {
    if (!value) {
        return std::nullopt;
    }
    auto n = parseNumbers(value->asString(), 4);
    if (!n) {
        return std::nullopt;
    }
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Vec2> parsePoint(const PropertyList* value) {
    if (!value) {
        return std::nullopt;
    }
    auto n = parseNumbers(value->asString(), 2);
    if (!n) {
        return std::nullopt;
    }
    return Vec2((*n)[0], (*n)[1]);
}

// A missing key reads as 0. A format 0 entry without a width or height therefore gets an empty
// rectangle, which addFrames then refuses.
float number(const PropertyList& entry, const char* key) {
    const PropertyList* value = entry.find(key);
    return value ? static_cast<float>(value->asDouble()) : 0.0f;
}

// The common form the formats are read into, so that addFrames need not know their key names.
// `rect` holds the upright size even for a rotated frame.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Reads one frame entry of the given sheet format.
std::optional<FrameFields> readFrame(const PropertyList& entry, int format) {
    FrameFields f;
    // Format 0 keeps its numbers under separate keys and has no rotation key here, so `rotated`
    // stays false. The original size is taken without its sign.
    if (format == 0) {
        f.rect =
            Rect(number(entry, "x"), number(entry, "y"), number(entry, "width"), number(entry, "height"));
        f.offset = Vec2(number(entry, "offsetX"), number(entry, "offsetY"));
        f.originalSize =
            Size(std::fabs(number(entry, "originalWidth")), std::fabs(number(entry, "originalHeight")));
        return f;
    }
    // Format 3 has its own key names; formats 1 and 2 share the other set. The rectangle, offset
    // and source size are required, while a missing rotation key means upright.
    const bool newKeys = format == 3;
    auto rect = parseRect(entry.find(newKeys ? "textureRect" : "frame"));
    auto offset = parsePoint(entry.find(newKeys ? "spriteOffset" : "offset"));
    auto source = parsePoint(entry.find(newKeys ? "spriteSourceSize" : "sourceSize"));
    if (!rect || !offset || !source) {
        return std::nullopt;
    }
    f.rect = *rect;
    f.offset = *offset;
    f.originalSize = Size(source->x, source->y);
    if (const PropertyList* rotated = entry.find(newKeys ? "textureRotated" : "rotated")) {
        f.rotated = rotated->asBool();
    }
    return f;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/hero.plist" gives
// "ui/", and a path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The picture a sheet names in its metadata, else the sheet's name with ".png".
std::string pictureOf(const PropertyList& sheet, const std::string& path) {
    const PropertyList* metadata = sheet.find("metadata");
    const PropertyList* name = metadata ? metadata->find("textureFileName") : nullptr;
    if (name && !name->asString().empty()) {
        return directoryOf(path) + name->asString();
    }
    // Only the text from the last dot is replaced: "ui/hero.plist" becomes "ui/hero.png". Without
    // a dot, substr takes the whole path and ".png" is appended.
    const std::size_t dot = path.rfind('.');
    return path.substr(0, dot) + ".png";
}

} // namespace

void SheetLibrary::decodeAhead(const std::string& plist) {
    const std::string path = Files::getInstance()->resolvePath(plist);
    // Nothing is done for a sheet that cannot be found, is loaded already or has been read ahead
    // already, so repeated calls are cheap. The missing file is left for addSheet to log.
    if (path.empty() || sheets_.count(path) || readAhead_.count(path)) {
        return;
    }
    std::optional<PropertyList> sheet = PropertyList::loadFile(plist);
    if (sheet) {
        textures_.decodeAhead(pictureOf(*sheet, path));
    }
    // A failed read is stored too, as an empty optional: the next addSheet then fails without
    // reading the file, and logging, a second time.
    readAhead_.emplace(path, std::move(sheet));
}

std::optional<PropertyList> SheetLibrary::readSheet(const std::string& plist, const std::string& path) {
    auto found = readAhead_.find(path);
    if (found == readAhead_.end()) {
        return PropertyList::loadFile(plist);
    }
    // The entry is used up by the first addSheet, so it is moved out before the erase destroys it.
    // After a failed read this also means that a further addSheet tries the file afresh.
    std::optional<PropertyList> sheet = std::move(found->second);
    readAhead_.erase(found);
    return sheet;
}

bool SheetLibrary::addSheet(const std::string& plist) {
    return addSheet(plist, std::string());
}

bool SheetLibrary::addSheet(const std::string& plist, const std::string& textureFile) {
    const std::string path = Files::getInstance()->resolvePath(plist);
    if (path.empty()) {
        ENGINE_LOG_ERROR("%s: sprite sheet not found", plist.c_str());
        return false;
    }
    // The path alone identifies a sheet: for one already loaded, `textureFile` is not looked at
    // and the frames keep the picture they have.
    if (sheets_.count(path)) {
        return true;
    }
    std::optional<PropertyList> sheet = readSheet(plist, path);
    if (!sheet) {
        return false;
    }
    if (!sheet->isDictionary() || !sheet->find("frames") || !sheet->find("frames")->isDictionary()) {
        ENGINE_LOG_ERROR("%s: sprite sheet has no \"frames\" dictionary", path.c_str());
        return false;
    }
    // 1. The picture: as given, else the sheet's metadata, else the sheet's name with ".png".
    const std::string picture = textureFile.empty() ? pictureOf(*sheet, path) : textureFile;
    Texture* texture = textures_.load(picture);
    if (!texture) {
        ENGINE_LOG_ERROR("%s: the sheet's picture %s cannot be loaded", path.c_str(), picture.c_str());
        return false;
    }
    // 2. The frames.
    return addFrames(*sheet, texture, path);
}

bool SheetLibrary::addFrames(const PropertyList& sheet, Texture* texture, const std::string& plistPath) {
    int format = 0;
    if (const PropertyList* metadata = sheet.find("metadata")) {
        if (const PropertyList* value = metadata->find("format")) {
            format = value->asInt();
        }
    }
    // Checked before sheets_ gets its entry below, so that a refused sheet does not count as
    // loaded.
    if (format < 0 || format > 3) {
        ENGINE_LOG_ERROR("%s: sprite sheet format %d is not supported", plistPath.c_str(), format);
        return false;
    }
    const Rect bounds(Vec2::ZERO, texture->getContentSize());
    // This creates the entry that marks the sheet as loaded, even if no frame passes the checks
    // below. The reference stays valid in the loop because sheets_ is not changed there.
    std::vector<std::string>& names = sheets_[plistPath];
    for (const auto& [name, entry] : sheet.find("frames")->asDictionary()) {
        std::optional<FrameFields> f = entry.isDictionary() ? readFrame(entry, format) : std::nullopt;
        if (!f) {
            ENGINE_LOG_ERROR("%s: frame \"%s\" is malformed", plistPath.c_str(), name.c_str());
            continue;
        }
        // A rotated frame lies on its side in the texture, so the bounds test needs its sides
        // swapped: a 30x50 picture takes up 50 by 30 pixels there. The frame itself keeps the
        // upright rectangle.
        const Size stored = f->rotated ? Size(f->rect.size.height, f->rect.size.width) : f->rect.size;
        const Rect region(f->rect.origin, stored);
        if (stored.width <= 0 || stored.height <= 0 || region.getMinX() < 0 || region.getMinY() < 0 ||
            region.getMaxX() > bounds.getMaxX() || region.getMaxY() > bounds.getMaxY()) {
            ENGINE_LOG_ERROR("%s: frame \"%s\" lies outside its %gx%g picture", plistPath.c_str(),
                             name.c_str(), bounds.size.width, bounds.size.height);
            continue;
        }
        // A frame already stored under this name is replaced in the map, so the sheet added last
        // decides what findFrame returns.
        frames_[name] =
            SheetFrame::createWithTexture(texture, f->rect, f->rotated, f->offset, f->originalSize);
        names.push_back(name);
    }
    return true;
}

bool SheetLibrary::hasSheet(const std::string& plist) const {
    const std::string path = Files::getInstance()->resolvePath(plist);
    // When the file can no longer be resolved the given text itself serves as the key, so a sheet
    // loaded earlier is still found by its full path.
    return sheets_.count(path.empty() ? plist : path) != 0;
}

void SheetLibrary::addFrame(SheetFrame* frame, const std::string& name) {
    if (!ENGINE_ASSERT(frame, "no sprite frame to add")) {
        return;
    }
    frames_[name] = frame;
}

// The pointer is the map's own and no reference is taken for the caller; one who keeps the frame
// beyond its removal must hold a reference.
SheetFrame* SheetLibrary::findFrame(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SheetLibrary::removeFrame(const std::string& name) {
    frames_.erase(name);
    forgetRemovedFrames();
}

void SheetLibrary::removeSheet(const std::string& plist) {
    const std::string path = Files::getInstance()->resolvePath(plist);
    auto sheet = sheets_.find(path.empty() ? plist : path);
    if (sheet == sheets_.end()) {
        return;
    }
    // Frames go by name; the map drops its reference, and a frame held elsewhere lives on there.
    for (const std::string& name : sheet->second) {
        frames_.erase(name);
    }
    sheets_.erase(sheet);
}

void SheetLibrary::removeUnusedFrames() {
    // A count of 1 is the reference held by frames_ itself, so nobody else is using the frame.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    forgetRemovedFrames();
}

void SheetLibrary::forgetRemovedFrames() {
    // A sheet whose frames are all gone counts as not loaded, so that it can be loaded again.
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        // Names without a frame are dropped first, then the sheet if none remain. erase returns
        // the next element, which is why the loop header has no increment.
        std::erase_if(sheet->second, [this](const std::string& name) { return frames_.count(name) == 0; });
        sheet = sheet->second.empty() ? sheets_.erase(sheet) : std::next(sheet);
    }
}

void SheetLibrary::removeAllFrames() {
    frames_.clear();
    sheets_.clear();
    // Sheets read ahead but not yet added go as well, so a later addSheet reads them from their
    // files again.
    readAhead_.clear();
}

} // namespace engine

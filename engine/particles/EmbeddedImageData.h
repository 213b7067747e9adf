// EmbeddedImageData: turns the picture an emitter file carries inside itself into a Bitmap. The text is
// base64 of PNG bytes, either as they are or packed with gzip or zlib; pictures of other kinds, broken
// text and damaged packing are refused. Needs no GL. Uses: base/, scene/Bitmap, zlib.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Bitmap;

class EmbeddedImageData {
public:
    // Unpacked pictures larger than this are refused, so that a small hostile text cannot exhaust memory.
    static constexpr std::size_t kMaxUnpackedBytes = 16u << 20;

    // The picture, autoreleased; null with one log line naming `description` and the fault. Line breaks
    // and spaces in the base64 text are skipped and its padding is optional.
    static Bitmap* decode(const std::string& text, const std::string& description);
};

} // namespace engine

// EmitterFiles: emitter files in the common property-list format written by tests, and the encodings an
// emitter's embedded picture uses (base64 text of PNG bytes, gzip- or zlib-packed or not).
#pragma once

#include "base/Color.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// Emitter keys with their property-list values (for example "<real>2</real>").
using EmitterFields = std::map<std::string, std::string>;

// A gravity emitter of 100 particles living 1 s, white squares of size 4, endless.
EmitterFields defaultEmitterFields();
std::string real(double value);
std::string integer(long value);
std::string string(const std::string& text);
// The whole file, its root dictionary holding `fields`.
std::string emitterPlist(const EmitterFields& fields);

enum class Packing : int {
    None = 0, // the bytes as they are
    Gzip = 1, // a gzip member
    Zlib = 2, // a zlib stream
};
std::vector<std::uint8_t> pack(const std::vector<std::uint8_t>& bytes, Packing packing);
std::string base64(const std::vector<std::uint8_t>& bytes);
// PNG bytes of straight-alpha RGBA pixels, top row first.
std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<engine::Color4B>& pixels);

} // namespace testing_support

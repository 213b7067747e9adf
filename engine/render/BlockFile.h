// BlockFile: a picture's compressed blocks as the asset build prepares them, in a KTX 1 file (the
// Khronos texture container: a 64-byte header naming the GL format and the size, key-value data, then one
// image of one level). The game reads the kinds it uploads: S3TC DXT1 (RGB) and DXT5, and ASTC 4 x 4. The
// asset build writes them with one key, kSourceKey: the CRC-32 of the picture file they were made from (8
// hex digits), by which tools/check-assets finds block files left behind by a changed picture. A file
// that is not such a picture, or holds fewer or more bytes than its header says, is refused with the
// reason.
// Depends on: render/PixelFormat.
#pragma once

#include "render/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class BlockFile {
public:
    // The file's name beside a picture: "ui/sheet.png" → "ui/sheet.s3tc.ktx" or "ui/sheet.astc.ktx".
    static std::string nameBeside(const std::string& picture, bool astc);

    // Reads `bytes`; false, with `fault` saying why, when they are not one level of blocks of a known kind.
    bool parse(const std::uint8_t* bytes, std::size_t length, std::string& fault);
    static constexpr const char* kSourceKey = "vantrel-source-crc32";
    // The file's bytes for `blocks` of a picture of width x height in `format`, made from a picture file
    // whose CRC-32 is `sourceCrc`.
    static std::vector<std::uint8_t> write(PixelFormat format, int width, int height,
                                           const std::uint8_t* blocks, std::uint32_t sourceCrc);

    PixelFormat format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The blocks, inside the parsed bytes (valid while they are).
    const std::uint8_t* blocks() const { return blocks_; }
    std::size_t blockBytes() const { return blockBytes_; }

private:
    PixelFormat format_ = PixelFormat::Rgba8888;
    int width_ = 0;
    int height_ = 0;
    const std::uint8_t* blocks_ = nullptr;
    std::size_t blockBytes_ = 0;
};

} // namespace engine

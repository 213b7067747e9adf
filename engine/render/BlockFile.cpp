/*
 * Reads and writes pictures of prepared blocks as KTX 1 files: a 64-byte header, key and value
 * data, a size word, then the blocks. parse checks a file held in memory and points into it, while
 * write builds the same layout as a new byte vector. Both go through the same constants and the
 * native-order word helpers, so a change to the layout has to be made on both sides.
 */
#include "render/BlockFile.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 12> kIdentifier = {0xAB, 'K',  'T',  'X',  ' ',  '1',
                                                      '1',  0xBB, '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kEndianness = 0x04030201;
constexpr std::size_t kHeaderBytes = 64;

// The GL names of the kinds read here.
constexpr std::uint32_t kDxt1Rgb = 0x83F0;
constexpr std::uint32_t kDxt5 = 0x83F3;
constexpr std::uint32_t kAstc4x4 = 0x93B0;
constexpr std::uint32_t kRgb = 0x1907;
constexpr std::uint32_t kRgba = 0x1908;

// Side of the largest picture a block file may hold (as Bitmap::MAX_SIDE).
constexpr std::uint32_t kMaxSide = 16384;

// Copied rather than cast, since the address need not be aligned for a 32-bit read.
std::uint32_t word(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Bytes go out in the machine's own order; kEndianness, written the same way, lets parse notice a
// file from a machine of the other order.
void putWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + 4);
}

} // namespace

std::string BlockFile::nameBeside(const std::string& picture, bool astc) {
    // A dot counts as an extension only after the last slash: "ui/logo.png" becomes
    // "ui/logo.s3tc.ktx", while "v1.2/logo" keeps its whole name and becomes "v1.2/logo.s3tc.ktx".
    const std::size_t slash = picture.find_last_of('/');
    const std::size_t dot = picture.find_last_of('.');
    const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                 ? picture
                                 : picture.substr(0, dot);
    return stem + (astc ? ".astc.ktx" : ".s3tc.ktx");
}

bool BlockFile::parse(const std::uint8_t* bytes, std::size_t length, std::string& fault) {
    // The least length, header plus size word, is settled first, so the header reads below stay
    // inside the buffer.
    if (length < kHeaderBytes + 4 || std::memcmp(bytes, kIdentifier.data(), kIdentifier.size()) != 0) {
        fault = "not a KTX 1 file";
        return false;
    }
    if (word(bytes + 12) != kEndianness) {
        fault = "written in the other byte order";
        return false;
    }
    const std::uint32_t internal = word(bytes + 28);
    const std::uint32_t width = word(bytes + 36);
    const std::uint32_t height = word(bytes + 40);
    const std::uint32_t depth = word(bytes + 44);
    const std::uint32_t elements = word(bytes + 48);
    const std::uint32_t faces = word(bytes + 52);
    const std::uint32_t levels = word(bytes + 56);
    const std::uint32_t keyValueBytes = word(bytes + 60);
    if (internal == kDxt1Rgb) {
        format_ = PixelFormat::Dxt1;
    } else if (internal == kDxt5) {
        format_ = PixelFormat::Dxt5;
    } else if (internal == kAstc4x4) {
        format_ = PixelFormat::Astc4x4;
    } else {
        fault = "blocks of a kind the game does not upload";
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || depth > 1 || elements > 0 ||
        faces != 1 || levels > 1) {
        fault = "not one flat picture of one level";
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    const std::size_t expected = pixelBytes(format_, width_, height_);
    const std::size_t at = kHeaderBytes + keyValueBytes;
    // The tests run in this order so that the size word is read only once it is known to lie
    // inside the file. The blocks must then end exactly at the end of the file: an 8 x 8 DXT1
    // picture without key data takes 64 + 4 + 32 = 100 bytes.
    if (keyValueBytes > length || at + 4 > length || word(bytes + at) != expected ||
        length - at - 4 != expected) {
        fault = "the blocks do not fill the picture the header gives";
        return false;
    }
    // No copy is made: the caller's bytes must outlive any use of the blocks.
    blocks_ = bytes + at + 4;
    blockBytes_ = expected;
    return true;
}

std::vector<std::uint8_t> BlockFile::write(PixelFormat format, int width, int height,
                                           const std::uint8_t* blocks, std::uint32_t sourceCrc) {
    // One key and value, each ending in a NUL, padded to a multiple of 4.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(sourceCrc));
    std::vector<std::uint8_t> keyValue(kSourceKey, kSourceKey + std::strlen(kSourceKey) + 1);
    keyValue.insert(keyValue.end(), crc, crc + sizeof crc);
    // The pair's own length is taken before padding, but the header counts the padded pair plus
    // this length word: a pair of 18 bytes is padded to 20 and the header says 24.
    const auto pairBytes = static_cast<std::uint32_t>(keyValue.size());
    keyValue.resize((keyValue.size() + 3) / 4 * 4, 0);
    const std::size_t size = pixelBytes(format, width, height);
    std::vector<std::uint8_t> out(kIdentifier.begin(), kIdentifier.end());
    const std::uint32_t internal = format == PixelFormat::Dxt1   ? kDxt1Rgb
                                   : format == PixelFormat::Dxt5 ? kDxt5
                                                                 : kAstc4x4;
    // These 13 words follow the 12 identifier bytes and complete the 64-byte header; their order
    // must match the offsets parse reads, such as the width at 36.
    for (std::uint32_t value : {kEndianness, 0u, 1u, 0u, internal, format == PixelFormat::Dxt1 ? kRgb : kRgba,
                                static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0u, 0u,
                                1u, 1u, static_cast<std::uint32_t>(keyValue.size() + 4)}) {
        putWord(out, value);
    }
    putWord(out, pairBytes);
    out.insert(out.end(), keyValue.begin(), keyValue.end());
    putWord(out, static_cast<std::uint32_t>(size));
    out.insert(out.end(), blocks, blocks + size);
    return out;
}

} // namespace engine

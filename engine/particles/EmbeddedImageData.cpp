#include "particles/EmbeddedImageData.h"

#include "base/Log.h"
#include "render/Bitmap.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Value of each base64 character; -1 for the others.
constexpr std::array<int, 256> kBase64Values = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(alphabet[i])] = i;
    }
    return values;
}();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Nothing when a character is neither base64, padding at the end nor white space, or when the number of
// characters cannot be base64.
std::optional<Bytes> decodeBase64(const std::string& text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int pending = 0;
    std::size_t digits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = kBase64Values[static_cast<unsigned char>(c)];
        if (value < 0 || padding) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        pending += 6;
        ++digits;
        if (pending >= 8) {
            pending -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> pending));
            bits &= (1u << pending) - 1;
        }
    }
    // One digit alone carries no whole byte.
    if (digits % 4 == 1) {
        return std::nullopt;
    }
    return out;
}

bool isPacked(const Bytes& bytes) {
    if (bytes.size() < 2) {
        return false;
    }
    // gzip's magic number, or a zlib header (deflate method, header check divisible by 31).
    const bool gzip = bytes[0] == 0x1f && bytes[1] == 0x8b;
    const bool zlib = (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
    return gzip || zlib;
}

// The bytes inside a gzip or zlib stream; `fault` says why there are none.
std::optional<Bytes> inflateStream(const Bytes& packed, std::string& fault) {
    z_stream stream{};
    // 15 window bits, +32: recognise the gzip and zlib headers alike.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        fault = "cannot start unpacking";
        return std::nullopt;
    }
    Bytes out;
    std::array<std::uint8_t, 16384> chunk{};
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (out.size() > EmbeddedImageData::kMaxUnpackedBytes) {
            inflateEnd(&stream);
            fault = stringf("unpacks to more than %zu bytes", EmbeddedImageData::kMaxUnpackedBytes);
            return std::nullopt;
        }
        // All input used without reaching the end: the stream is cut short.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        fault = "is damaged or cut short";
        return std::nullopt;
    }
    return out;
}

// Names the kind of picture by its first bytes, for the log.
const char* pictureKind(const Bytes& bytes) {
    auto startsWith = [&bytes](const char* magic, std::size_t length) {
        return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n", 8)) {
        return "PNG";
    }
    if (startsWith("\xff\xd8\xff", 3)) {
        return "JPEG";
    }
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4)) {
        return "TIFF";
    }
    if (startsWith("GIF8", 4)) {
        return "GIF";
    }
    return "unknown";
}

} // namespace

Bitmap* EmbeddedImageData::decode(const std::string& text, const std::string& description) {
    // 1. Text to bytes.
    std::optional<Bytes> bytes = decodeBase64(text);
    if (!bytes || bytes->empty()) {
        ENGINE_LOG_ERROR("%s: embedded picture data is not base64 text", description.c_str());
        return nullptr;
    }
    // 2. Unpack when packed.
    if (isPacked(*bytes)) {
        std::string fault;
        bytes = inflateStream(*bytes, fault);
        if (!bytes) {
            ENGINE_LOG_ERROR("%s: embedded picture data %s", description.c_str(), fault.c_str());
            return nullptr;
        }
    }
    // 3. Only PNG pictures are taken.
    const char* kind = pictureKind(*bytes);
    if (std::strcmp(kind, "PNG") != 0) {
        ENGINE_LOG_ERROR("%s: embedded picture is of %s kind; only PNG is supported", description.c_str(),
                         kind);
        return nullptr;
    }
    Bitmap* image = Bitmap::create();
    if (!image->initWithImageData(bytes->data(), bytes->size(), description + " (embedded picture)")) {
        return nullptr;
    }
    return image;
}

} // namespace engine

#include "render/Bitmap.h"

#include "base/Log.h"
#include "render/BlockCompression.h"
#include "render/BlockFile.h"
#include "system/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Sides are limited by initWithImageData itself (Bitmap::MAX_SIDE and the budget) from the header, before
// the decoder runs; the decoder's own limit only has to let such headers be read.
#define STBI_MAX_DIMENSIONS (1 << 24)
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

void premultiply(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned int a = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    }
}

void unpremultiply(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned int a = pixels[i + 3];
        if (a == 0 || a == 255) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            const unsigned int straight = (pixels[i + c] * 255u + a / 2) / a;
            pixels[i + c] = static_cast<std::uint8_t>(straight > 255 ? 255 : straight);
        }
    }
}

std::size_t decodeBudget = Bitmap::DEFAULT_DECODE_BUDGET;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// For PNG data: empty when every chunk up to IEND lies within the data, else what is wrong. The decoder
// reserves a chunk's claimed length before it reads it, so a forged length must be refused first.
std::string pngChunkFault(const std::uint8_t* data, std::size_t length) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < 8 || std::memcmp(data, kSignature, 8) != 0) {
        return std::string(); // not PNG; the decoder judges it
    }
    std::size_t at = 8;
    while (at + 8 <= length) {
        const std::uint32_t size = bigEndian32(data + at);
        std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
        // Bytes after the length and type: the data and the 4-byte check that follows it.
        const std::size_t present = length - at - 8;
        if (size > 0x7fffffffu || size > present || present - size < 4) {
            for (char& c : type) {
                c = std::isprint(static_cast<unsigned char>(c)) ? c : '?';
            }
            char text[160];
            std::snprintf(text, sizeof text,
                          "PNG chunk \"%s\" at byte %zu claims %u bytes and a 4-byte check, only %zu follow",
                          type.c_str(), at, static_cast<unsigned>(size), present);
            return text;
        }
        if (type == "IEND") {
            return std::string();
        }
        at += 12 + static_cast<std::size_t>(size);
    }
    return std::string(); // a truncated file: the decoder reports it
}

// For JPEG data: empty unless a Huffman table (DHT segment) lists more than 256 codes. The decoder builds
// each table into room for 256 codes without counting them first, and it looks for segments between
// stray bytes too, so every DHT marker in the data is read here the way the decoder reads it (bytes past
// the end count as 0, as they do for the decoder).
std::string jpegTableFault(const std::uint8_t* data, std::size_t length) {
    // The decoder takes any run of 0xFF bytes before the start marker.
    std::size_t start = 0;
    while (start < length && data[start] == 0xFF) {
        ++start;
    }
    if (start == 0 || start >= length || data[start] != 0xD8) {
        return std::string(); // not JPEG; the decoder judges it
    }
    auto byte = [&](std::size_t at) -> unsigned { return at < length ? data[at] : 0u; };
    for (std::size_t at = start + 1; at + 1 < length; ++at) {
        if (data[at] != 0xFF || data[at + 1] != 0xC4) {
            continue;
        }
        long left = static_cast<long>((byte(at + 2) << 8) | byte(at + 3)) - 2;
        std::size_t table = at + 4;
        while (left > 0 && table < length) {
            std::size_t codes = 0;
            for (std::size_t i = 1; i <= 16; ++i) {
                codes += byte(table + i);
            }
            if (codes > 256) {
                return "JPEG Huffman table at byte " + std::to_string(table) + " holds " +
                       std::to_string(codes) + " codes, more than 256";
            }
            left -= static_cast<long>(17 + codes);
            table += 17 + codes;
        }
    }
    return std::string();
}

// For JPEG data: empty unless a scan decodes with a Huffman table that no DHT segment before it defined.
// The decoder keeps its tables in memory it does not clear, so such a scan reads whatever was there and
// indexes past its table. The markers are walked the way the decoder walks them: fill bytes before a
// marker, stray bytes between segments before the frame header, segments skipped by their length, and
// after a scan the entropy-coded data up to the next marker.
std::string jpegScanFault(const std::uint8_t* data, std::size_t length) {
    auto byte = [&](std::size_t at) -> unsigned { return at < length ? data[at] : 0u; };
    if (byte(0) != 0xFF) {
        return std::string();
    }
    std::size_t at = 0;
    while (byte(at) == 0xFF) {
        ++at;
    }
    if (byte(at) != 0xD8) {
        return std::string(); // not JPEG; the decoder judges it
    }
    ++at;
    // defined[class][id]: class 0 holds the DC tables, class 1 the AC tables.
    bool defined[2][4] = {};
    bool progressive = false;
    bool frameSeen = false;
    while (at < length) {
        if (byte(at) != 0xFF) {
            if (frameSeen) {
                return std::string(); // the decoder stops here
            }
            ++at;
            continue;
        }
        while (byte(at) == 0xFF && at < length) {
            ++at;
        }
        const unsigned marker = byte(at);
        const std::size_t segment = at + 1;
        const std::size_t size = (byte(segment) << 8) | byte(segment + 1);
        if (marker == 0xD9 || at >= length) {
            return std::string();
        }
        if (marker == 0xC4) {
            // Each table: class and id, 16 counts, then that many values.
            std::size_t table = segment + 2;
            while (table < segment + size && table < length) {
                const unsigned kind = byte(table) >> 4;
                const unsigned id = byte(table) & 15;
                if (kind > 1 || id > 3) {
                    return std::string(); // the decoder refuses the table
                }
                defined[kind][id] = true;
                std::size_t codes = 0;
                for (std::size_t i = 1; i <= 16; ++i) {
                    codes += byte(table + i);
                }
                table += 17 + codes;
            }
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            frameSeen = true;
            progressive = marker == 0xC2;
        } else if (marker == 0xDA) {
            const unsigned components = byte(segment + 2);
            const std::size_t spectral = segment + 3 + 2 * static_cast<std::size_t>(components);
            const unsigned start = byte(spectral);
            const unsigned end = byte(spectral + 1);
            const unsigned high = byte(spectral + 2) >> 4;
            for (unsigned i = 0; i < components; ++i) {
                const unsigned tables = byte(segment + 4 + 2 * static_cast<std::size_t>(i));
                const bool usesDc = !progressive || (start == 0 && high == 0);
                const bool usesAc = !progressive || start > 0 || end > 0;
                if ((usesDc && !defined[0][(tables >> 4) & 3]) || (usesAc && !defined[1][tables & 3]) ||
                    (tables >> 4) > 3 || (tables & 15) > 3) {
                    return "JPEG scan at byte " + std::to_string(at - 1) + " decodes with a Huffman table (" +
                           std::to_string(tables >> 4) + " DC, " + std::to_string(tables & 15) +
                           " AC) that no table before it defines";
                }
            }
            // The entropy-coded data runs to the next marker that is not a stuffed byte or a restart.
            at = segment + size;
            while (at + 1 < length && !(data[at] == 0xFF && data[at + 1] != 0x00 &&
                                        (data[at + 1] < 0xD0 || data[at + 1] > 0xD7))) {
                ++at;
            }
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at = segment;
        } else {
            at = segment + size;
        }
    }
    return std::string();
}

// Whether a picture decoded from these bytes can hold anything but full alpha: a PNG of grey or RGB
// without a transparent colour (tRNS) and a JPEG cannot.
bool mayHoldAlpha(const std::uint8_t* data, std::size_t length, int channels) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < 8 || std::memcmp(data, kSignature, 8) != 0) {
        return channels == 2 || channels == 4;
    }
    // The chunks lie within the data (pngChunkFault has walked them); IHDR comes first.
    if (length < 26) {
        return true;
    }
    const std::uint8_t colourType = data[25];
    if (colourType != 0 && colourType != 2) {
        return true;
    }
    for (std::size_t at = 8; at + 8 <= length;) {
        const std::uint32_t size = bigEndian32(data + at);
        if (std::memcmp(data + at + 4, "tRNS", 4) == 0) {
            return true;
        }
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0 || std::memcmp(data + at + 4, "IEND", 4) == 0) {
            return false;
        }
        at += 12 + static_cast<std::size_t>(size);
    }
    return false;
}

// For channel values 0-255 and a dither threshold t (0 to 15), the nearest of `levels` + 1 steps after
// adding (2t + 1) / 32 - 1/2 of a step: over a 4 x 4 tile of thresholds the steps average to the value.
struct DitherTable {
    std::uint8_t five[16][256];
    std::uint8_t six[16][256];
    DitherTable() {
        for (unsigned t = 0; t < 16; ++t) {
            for (unsigned v = 0; v < 256; ++v) {
                five[t][v] = static_cast<std::uint8_t>((v * 31u * 32u + 255u * (2u * t + 1u)) / (255u * 32u));
                six[t][v] = static_cast<std::uint8_t>((v * 63u * 32u + 255u * (2u * t + 1u)) / (255u * 32u));
            }
        }
    }
};

// The 4 x 4 ordered dither (Bayer) thresholds.
constexpr std::uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// RGB 888 pixels (three bytes a pixel) as dithered RGB 565.
void packRgb565(const std::uint8_t* rgb, int width, int height, std::uint16_t* out) {
    static const DitherTable table;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* thresholds = kBayer[y & 3];
        for (int x = 0; x < width; ++x) {
            const unsigned t = thresholds[x & 3];
            *out++ = static_cast<std::uint16_t>((table.five[t][rgb[0]] << 11) | (table.six[t][rgb[1]] << 5) |
                                                table.five[t][rgb[2]]);
            rgb += 3;
        }
    }
}

std::uint8_t expand(unsigned value, unsigned levels) {
    return static_cast<std::uint8_t>((value * 255u + levels / 2) / levels);
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

void Bitmap::setDecodeBudget(std::size_t bytes) {
    decodeBudget = bytes;
}

std::size_t Bitmap::getDecodeBudget() {
    return decodeBudget;
}

Bitmap* Bitmap::create() {
    auto* image = new Bitmap();
    image->autorelease();
    return image;
}

bool Bitmap::initWithImageFile(const std::string& name, Storage storage) {
    Files* files = Files::getInstance();
    const std::string path = files->resolvePath(name);
    if (path.empty()) {
        ENGINE_LOG_ERROR("%s: picture not found", name.c_str());
        return false;
    }
    if (takePreparedBlocks(path, storage)) {
        return true;
    }
    const std::vector<std::uint8_t> bytes = files->readBytes(name, Files::MAX_PICTURE_FILE_BYTES);
    return initWithImageData(bytes.data(), bytes.size(), path, storage);
}

bool Bitmap::takePreparedBlocks(const std::string& path, Storage storage) {
    const auto allows = [storage](Storage kind) {
        return (static_cast<int>(storage) & static_cast<int>(kind)) != 0;
    };
    Files* files = Files::getInstance();
    for (const bool astc : {false, true}) {
        if (!allows(astc ? Storage::AstcBlocks : Storage::S3tcBlocks)) {
            continue;
        }
        const std::string name = BlockFile::nameBeside(path, astc);
        if (!files->exists(name)) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = files->readBytes(name, Files::MAX_PICTURE_FILE_BYTES);
        BlockFile file;
        std::string fault = "empty";
        if (bytes.empty() || !file.parse(bytes.data(), bytes.size(), fault)) {
            ENGINE_LOG_ERROR("%s: prepared blocks refused (%s); the picture is decoded instead", name.c_str(),
                             fault.c_str());
            return false;
        }
        pixels_.reset(static_cast<std::uint8_t*>(std::malloc(file.blockBytes())));
        if (!pixels_) {
            discardPixels();
            return false;
        }
        std::memcpy(pixels_.get(), file.blocks(), file.blockBytes());
        length_ = file.blockBytes();
        format_ = file.format();
        width_ = file.width();
        height_ = file.height();
        premultiplied_ = true;
        return true;
    }
    return false;
}

bool Bitmap::initWithImageData(const std::uint8_t* data, std::size_t length, const std::string& description,
                               Storage storage) {
    if (!data || length == 0 || length > static_cast<std::size_t>(INT_MAX)) {
        ENGINE_LOG_ERROR("%s: picture is empty or too large", description.c_str());
        return false;
    }
    // 1. The chunks hold what they claim, and the header's size fits the budget, before any decoding.
    std::string fault = pngChunkFault(data, length);
    if (fault.empty()) {
        fault = jpegTableFault(data, length);
    }
    if (fault.empty()) {
        fault = jpegScanFault(data, length);
    }
    if (!fault.empty()) {
        ENGINE_LOG_ERROR("%s: picture refused: %s", description.c_str(), fault.c_str());
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(length), &width, &height, &channels)) {
        const auto bytes =
            static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4;
        if (width > MAX_SIDE || height > MAX_SIDE || bytes > decodeBudget) {
            ENGINE_LOG_ERROR(
                "%s: picture refused: %dx%d pixels take %llu bytes decoded; the budget is %zu bytes "
                "and %d pixels a side",
                description.c_str(), width, height, bytes, decodeBudget, MAX_SIDE);
            return false;
        }
    }
    // 2. Decoded, then in one pass over the decoder's pixels premultiplied in place, or for a picture
    // without alpha kept as RGB 565 when asked for.
    const bool opaque = storage != Storage::Full && !mayHoldAlpha(data, length, channels);
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(length), &width, &height, &channels,
                                             opaque ? STBI_rgb : STBI_rgb_alpha);
    if (!decoded) {
        ENGINE_LOG_ERROR("%s: picture cannot be decoded (%s)", description.c_str(), stbi_failure_reason());
        return false;
    }
    width_ = width;
    height_ = height;
    premultiplied_ = true;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!opaque) {
        for (std::uint8_t* p = decoded; p != decoded + count * 4; p += 4) {
            const unsigned int a = p[3];
            if (a != 255) {
                for (std::size_t c = 0; c < 3; ++c) {
                    p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
                }
            }
        }
    }
    if (opaque) {
        format_ = PixelFormat::Rgb565;
        length_ = count * 2;
        pixels_.reset(static_cast<std::uint8_t*>(std::malloc(length_)));
        if (!pixels_) {
            stbi_image_free(decoded);
            discardPixels();
            ENGINE_LOG_ERROR("%s: no memory for %dx%d pixels", description.c_str(), width, height);
            return false;
        }
        packRgb565(decoded, width, height, reinterpret_cast<std::uint16_t*>(pixels_.get()));
        stbi_image_free(decoded);
        return true;
    }
    format_ = PixelFormat::Rgba8888;
    length_ = count * 4;
    pixels_.reset(decoded);
    return true;
}

bool Bitmap::initWithRawData(const std::uint8_t* pixels, int width, int height, bool premultipliedAlpha) {
    if (!ENGINE_ASSERT(pixels && width > 0 && height > 0, "raw picture without pixels")) {
        return false;
    }
    const std::size_t length = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    pixels_.reset(static_cast<std::uint8_t*>(std::malloc(length)));
    if (!ENGINE_ASSERT(pixels_, "no memory for a raw picture")) {
        discardPixels();
        return false;
    }
    std::memcpy(pixels_.get(), pixels, length);
    length_ = length;
    format_ = PixelFormat::Rgba8888;
    width_ = width;
    height_ = height;
    premultiplied_ = premultipliedAlpha;
    return true;
}

void Bitmap::FreePixels::operator()(std::uint8_t* pixels) const {
    // stb allocates with malloc (no STBI_MALLOC of our own), and so does this file.
    std::free(pixels);
}

void Bitmap::discardPixels() {
    pixels_.reset();
    length_ = 0;
    width_ = 0;
    height_ = 0;
}

Color4B Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color4B::TRANSPARENT;
    }
    // ASTC blocks are decoded only by the GL.
    if (format_ == PixelFormat::Astc4x4) {
        return Color4B::TRANSPARENT;
    }
    if (isBlockCompressed(format_)) {
        const std::size_t blockBytes = format_ == PixelFormat::Dxt5 ? 16 : 8;
        const std::size_t block =
            static_cast<std::size_t>(y / 4) * static_cast<std::size_t>(width_ / 4) + x / 4;
        std::uint8_t blockPixels[64];
        BlockCompression::decodeBlock(pixels_.get() + block * blockBytes, format_, blockPixels);
        const std::uint8_t* p = blockPixels + ((y % 4) * 4 + x % 4) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    if (format_ == PixelFormat::Rgb565) {
        std::uint16_t value;
        std::memcpy(&value, pixels_.get() + at * 2, 2);
        return {expand(value >> 11, 31), expand((value >> 5) & 63, 63), expand(value & 31, 31), 255};
    }
    const std::uint8_t* p = pixels_.get() + at * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> Bitmap::rgba8888() const {
    if (format_ == PixelFormat::Rgba8888) {
        return std::vector<std::uint8_t>(pixels_.get(), pixels_.get() + length_);
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color4B pixel = getPixel(x, y);
            std::uint8_t* p = out.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
            p[0] = pixel.r;
            p[1] = pixel.g;
            p[2] = pixel.b;
            p[3] = pixel.a;
        }
    }
    return out;
}

void Bitmap::flipVertically() {
    if (!ENGINE_ASSERT(!isBlockCompressed(format_), "a picture of compressed blocks turned upside down")) {
        return;
    }
    const std::size_t stride = pixelBytes(format_, width_, 1);
    std::vector<std::uint8_t> line(stride);
    for (int row = 0; row < height_ / 2; ++row) {
        std::uint8_t* top = pixels_.get() + static_cast<std::size_t>(row) * stride;
        std::uint8_t* bottom = pixels_.get() + static_cast<std::size_t>(height_ - 1 - row) * stride;
        std::memcpy(line.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, line.data(), stride);
    }
}

std::vector<std::uint8_t> Bitmap::encodePNG() const {
    std::vector<std::uint8_t> png;
    if (!pixels_) {
        return png;
    }
    std::vector<std::uint8_t> straight = rgba8888();
    if (premultiplied_) {
        unpremultiply(straight);
    }
    if (!stbi_write_png_to_func(appendBytes, &png, width_, height_, 4, straight.data(), width_ * 4)) {
        png.clear();
    }
    return png;
}

std::vector<std::uint8_t> Bitmap::encodeJPEG(int quality) const {
    std::vector<std::uint8_t> jpeg;
    if (!pixels_) {
        return jpeg;
    }
    // Premultiplied colours are already the picture composed over black, which is what a format without
    // alpha can keep; straight ones are composed the same way first.
    std::vector<std::uint8_t> opaque = rgba8888();
    if (!premultiplied_) {
        premultiply(opaque);
    }
    if (!stbi_write_jpg_to_func(appendBytes, &jpeg, width_, height_, 4, opaque.data(), quality)) {
        jpeg.clear();
    }
    return jpeg;
}

bool Bitmap::saveToFile(const std::string& path, std::string* failure) const {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    const std::vector<std::uint8_t> bytes = jpeg ? encodeJPEG() : encodePNG();
    if (bytes.empty()) {
        const std::string reason = std::string("the picture cannot be encoded as ") + (jpeg ? "JPEG" : "PNG");
        if (failure) {
            *failure = reason;
        } else {
            ENGINE_LOG_ERROR("cannot write \"%s\": %s", path.c_str(), reason.c_str());
        }
        return false;
    }
    return Files::writeFileAtomically(path, std::string(bytes.begin(), bytes.end()), failure);
}

} // namespace engine

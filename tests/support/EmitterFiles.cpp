/*
 * Builds emitter files as text and encodes the picture bytes that can be embedded in them. Small
 * helpers wrap values in property-list tags, and the resulting map is written out as one
 * dictionary. For an embedded picture the steps chain: pixels become PNG bytes, these are
 * optionally compressed, and the result becomes base64 text that can be wrapped as a string value.
 */
#include "support/EmitterFiles.h"

#include "render/Bitmap.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {

EmitterFields defaultEmitterFields() {
    return {
        {"maxParticles", integer(100)},
        {"particleLifespan", real(1)},
        {"duration", real(-1)},
        {"emitterType", integer(0)},
        {"startParticleSize", real(4)},
        {"finishParticleSize", real(-1)},
        {"startColorRed", real(1)},
        {"startColorGreen", real(1)},
        {"startColorBlue", real(1)},
        {"startColorAlpha", real(1)},
        {"finishColorRed", real(1)},
        {"finishColorGreen", real(1)},
        {"finishColorBlue", real(1)},
        {"finishColorAlpha", real(1)},
        {"blendFuncSource", integer(770)},
        {"blendFuncDestination", integer(771)},
    };
}

std::string real(double value) {
    char text[64];
    // Nine significant digits are enough to bring a float back unchanged, and short values stay
    // short: 0.5 gives <real>0.5</real>.
    std::snprintf(text, sizeof text, "<real>%.9g</real>", value);
    return text;
}

std::string integer(long value) {
    return "<integer>" + std::to_string(value) + "</integer>";
}

std::string string(const std::string& text) {
    // The text goes in unescaped, so characters special to XML, such as & and <, must already be
    // escaped by the caller.
    return "<string>" + text + "</string>";
}

std::string emitterPlist(const EmitterFields& fields) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // The map iterates in key order, so equal fields give identical text whatever order they were
    // set in.
    for (const auto& [key, value] : fields) {
        xml += "  <key>" + key + "</key>" + value + "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

std::vector<std::uint8_t> pack(const std::vector<std::uint8_t>& bytes, Packing packing) {
    if (packing == Packing::None) {
        return bytes;
    }
    z_stream stream{};
    // 15 window bits for zlib, +16 for a gzip header.
    const int windowBits = packing == Packing::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // The bound covers the worst case for these settings, so a single deflate call with Z_FINISH
    // can take all the input; it depends on the initialised stream.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked only after deflateEnd, so the stream's memory is released before the exception
    // leaves.
    if (status != Z_STREAM_END) {
        throw std::runtime_error("deflate did not finish");
    }
    return out;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        // Up to three bytes fill 24 bits from the top, and n bytes give n + 1 letters, the rest
        // being padding. The single byte 77 gives indices 19 and 16, hence "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (n > 2) {
            group |= bytes[i + 2];
        }
        for (std::size_t k = 0; k < 4; ++k) {
            text += k <= n ? alphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<engine::Color4B>& pixels) {
    engine::Bitmap* image = engine::Bitmap::create();
    // The colours are read as raw bytes, so the vector must hold width × height entries.
    if (!image->initWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, false)) {
        throw std::runtime_error("cannot make the picture");
    }
    return image->encodePNG();
}

} // namespace testing_support

#include "audio/SoundFileCheck.h"

#include "base/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// A chunk name for a log line: its four bytes, or their codes when they are not printable.
std::string chunkName(const std::uint8_t* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        if (p[i] < 0x20 || p[i] > 0x7E) {
            return stringf("0x%02x%02x%02x%02x", p[0], p[1], p[2], p[3]);
        }
        name += static_cast<char>(p[i]);
    }
    return "\"" + name + "\"";
}

} // namespace

std::uint32_t SoundFileCheck::littleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

unsigned SoundFileCheck::littleEndian16(const std::uint8_t* p) {
    return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
}

std::string SoundFileCheck::fault(const std::uint8_t* data, std::size_t size) {
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) {
        return riffFault(data, size);
    }
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
        return vorbisFault(data, size);
    }
    // MP3: an ID3 tag or an MPEG audio frame's sync bits first.
    if ((size >= 3 && std::memcmp(data, "ID3", 3) == 0) ||
        (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0)) {
        return std::string();
    }
    return stringf("not a WAVE, Ogg or MP3 file (it starts with %s)",
                   size >= 4 ? chunkName(data).c_str() : "too few bytes");
}

std::string SoundFileCheck::formatFault(const char* where, unsigned channels, std::uint32_t rate) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        return stringf("%s: %u channels, not 1 to %u", where, channels, MAX_CHANNELS);
    }
    if (rate < MIN_RATE || rate > MAX_RATE) {
        return stringf("%s: %u samples a second, not %u to %u", where, rate, MIN_RATE, MAX_RATE);
    }
    return std::string();
}

std::string SoundFileCheck::riffFault(const std::uint8_t* data, std::size_t size) {
    // "RIFF", the length of the rest, the form ("WAVE"), then chunks: a name, a length and that many bytes,
    // padded to an even length. The format chunk starts with the encoding, channels and rate.
    constexpr std::size_t kFormEnd = 12;
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::size_t kFormatBytes = 8;
    std::size_t at = kFormEnd;
    while (at <= size && size - at >= kChunkHeader) {
        const std::uint64_t length = littleEndian32(data + at + 4);
        const std::size_t left = size - at - kChunkHeader;
        if (length > left) {
            return stringf("chunk %s at byte %zu claims %llu bytes, more than the %zu left",
                           chunkName(data + at).c_str(), at, static_cast<unsigned long long>(length), left);
        }
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= kFormatBytes) {
            const std::uint8_t* format = data + at + kChunkHeader;
            std::string wrong =
                formatFault("format chunk", littleEndian16(format + 2), littleEndian32(format + 4));
            if (!wrong.empty()) {
                return wrong;
            }
        }
        at += kChunkHeader + static_cast<std::size_t>(length) + (length % 2);
    }
    return std::string();
}

std::string SoundFileCheck::vorbisFault(const std::uint8_t* data, std::size_t size) {
    // The first page: a 27-byte header ending in its number of segments, the segment table, then the
    // identification packet: 1, "vorbis", a 32-bit version, the channels (one byte) and the rate.
    constexpr std::size_t kPageHeader = 27;
    if (size <= kPageHeader) {
        return std::string();
    }
    const std::size_t packet = kPageHeader + data[kPageHeader - 1];
    if (size < packet + 16 || data[packet] != 1 || std::memcmp(data + packet + 1, "vorbis", 6) != 0) {
        return std::string();
    }
    std::string wrong = formatFault("Vorbis header", data[packet + 11], littleEndian32(data + packet + 12));
    return wrong.empty() ? commentFault(data, size) : wrong;
}

std::string SoundFileCheck::commentFault(const std::uint8_t* data, std::size_t size) {
    // The comment packet starts the second page and may run on over the pages after it: their bodies,
    // one after another. It holds 3, "vorbis", the vendor's length and text, then the number of comments,
    // each at least its 4-byte length.
    std::vector<std::uint8_t> stream;
    std::size_t page = 0;
    for (int index = 0; page + 27 <= size && std::memcmp(data + page, "OggS", 4) == 0; ++index) {
        const std::size_t segments = data[page + 26];
        if (page + 27 + segments > size) {
            break;
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += data[page + 27 + i];
        }
        const std::size_t start = page + 27 + segments;
        const std::size_t end = std::min(size, start + body);
        if (index > 0) {
            stream.insert(stream.end(), data + start, data + end);
        }
        page = end;
    }
    constexpr std::size_t kVendorAt = 7;
    if (stream.size() < kVendorAt + 4 || stream[0] != 3) {
        return std::string();
    }
    const std::uint64_t vendor = littleEndian32(stream.data() + kVendorAt);
    const std::size_t countAt =
        kVendorAt + 4 + static_cast<std::size_t>(std::min<std::uint64_t>(vendor, size));
    if (countAt + 4 > stream.size()) {
        return stringf("Vorbis comment header: a vendor of %llu bytes, more than the %zu left",
                       static_cast<unsigned long long>(vendor), stream.size() - kVendorAt - 4);
    }
    const std::uint64_t comments = littleEndian32(stream.data() + countAt);
    const std::size_t left = stream.size() - countAt - 4;
    if (comments > left / 4) {
        return stringf("Vorbis comment header: %llu comments, more than the %zu bytes left hold",
                       static_cast<unsigned long long>(comments), left);
    }
    return std::string();
}

} // namespace engine

#include "audio/SoundDecoder.h"

#include "audio/Mp3Decoder.h"
#include "audio/SoundFileCheck.h"
#include "base/Log.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <cstdlib>
#include <unordered_set>

#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Every block stb_vorbis takes during one decode (on this thread), so that the decode can give back what
// the library itself does not (on some damaged setup headers it returns without freeing its temporary
// codebook lengths), and frees nothing else. Its own arena mode is no way out: it does not guard its sizes
// against overflow.
thread_local std::unordered_set<void*>* vorbisBlocks = nullptr;
// No block of a real stream comes near this; a damaged header's sizes (a comment "of" 4 GiB, a negative
// size turned unsigned) are answered as out of memory, which the library reports as a fault.
constexpr std::size_t kLargestVorbisBlock = std::size_t{32} << 20;

void* vorbisMalloc(std::size_t bytes) {
    // Zeroed, so that a list the library fails to fill holds no stray pointers for its clean-up.
    void* block = bytes <= kLargestVorbisBlock ? std::calloc(1, bytes) : nullptr;
    if (block && vorbisBlocks) {
        vorbisBlocks->insert(block);
    }
    return block;
}

// Only blocks of this decode are freed: on a comment list it failed to fill, the library's clean-up frees
// the entries it never set.
void vorbisFree(void* block) {
    if (block && vorbisBlocks && vorbisBlocks->erase(block) != 0) {
        std::free(block);
    }
}

void* vorbisRealloc(void* block, std::size_t bytes) {
    if (block && (!vorbisBlocks || vorbisBlocks->count(block) == 0)) {
        return nullptr;
    }
    void* moved = bytes <= kLargestVorbisBlock ? std::realloc(block, bytes) : nullptr;
    if (moved && vorbisBlocks) {
        vorbisBlocks->erase(block);
        vorbisBlocks->insert(moved);
    }
    return moved;
}

} // namespace

// stb_vorbis is compiled here, as one C++ unit of the engine, its blocks counted (above); its own stdio
// reader is not needed.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define malloc(bytes) vorbisMalloc(bytes)
#define free(block) vorbisFree(block)
#define realloc(block, bytes) vorbisRealloc(block, bytes)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
#undef malloc
#undef free
#undef realloc
// The single-file library leaves these one-letter macros defined.
#undef L
#undef C
#undef R

namespace engine {

namespace {

// One WAVE sample of `bytes` bytes (integer, or float when `isFloat`) as 16 bits.
std::int16_t waveSample(const std::uint8_t* p, unsigned bytes, bool isFloat) {
    if (isFloat) {
        float value = 0.0f;
        std::memcpy(&value, p, sizeof value);
        // Written so that NaN lands on 0.
        value = value > -1.0f ? std::min(value, 1.0f) : (value <= -1.0f ? -1.0f : 0.0f);
        return static_cast<std::int16_t>(value * 32767.0f);
    }
    switch (bytes) {
    case 1:
        return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
    case 2:
        return static_cast<std::int16_t>(SoundFileCheck::littleEndian16(p));
    default:
        // 24 and 32 bits: the top two bytes.
        return static_cast<std::int16_t>(SoundFileCheck::littleEndian16(p + bytes - 2));
    }
}

} // namespace

std::shared_ptr<const DecodedSound> SoundDecoder::decode(const std::uint8_t* data, std::size_t size,
                                                         std::string& fault) {
    // The decoders trust what the check refuses (callers usually ran it already, to report at once).
    fault = SoundFileCheck::fault(data, size);
    if (!fault.empty()) {
        return nullptr;
    }
    auto sound = std::make_shared<DecodedSound>();
    bool decoded = false;
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) {
        decoded = decodeWave(data, size, *sound, fault);
    } else if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
        decoded = decodeVorbis(data, size, *sound, fault);
    } else {
        decoded = Mp3Decoder::decode(data, size, MAX_SECONDS, *sound, fault);
    }
    if (decoded && sound->frames() == 0) {
        fault = "no samples";
        decoded = false;
    }
    return decoded ? std::shared_ptr<const DecodedSound>(std::move(sound)) : nullptr;
}

bool SoundDecoder::decodeWave(const std::uint8_t* data, std::size_t size, DecodedSound& sound,
                              std::string& fault) {
    // "RIFF", its length, "WAVE", then chunks: a name, a length and that many bytes, padded to even.
    if (size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        fault = "a RIFF file that is not WAVE";
        return false;
    }
    const std::uint8_t* format = nullptr;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t at = 12;
    while (size - at >= 8) {
        const std::size_t length = SoundFileCheck::littleEndian32(data + at + 4);
        const std::size_t left = size - at - 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16 && length <= left) {
            format = data + at + 8;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samples = data + at + 8;
            sampleBytes = std::min(length, left);
            break;
        }
        if (length >= left) {
            break;
        }
        at += 8 + length + (length % 2);
    }
    if (!format || !samples) {
        fault = format ? "no data chunk" : "no format chunk";
        return false;
    }
    unsigned encoding = SoundFileCheck::littleEndian16(format);
    const unsigned channels = SoundFileCheck::littleEndian16(format + 2);
    const std::uint32_t rate = SoundFileCheck::littleEndian32(format + 4);
    const unsigned bits = SoundFileCheck::littleEndian16(format + 14);
    if (encoding == 0xFFFE && SoundFileCheck::littleEndian16(format - 4) >= 40) {
        // The extensible format names its encoding in the first two bytes of its sub-format.
        encoding = SoundFileCheck::littleEndian16(format + 24);
    }
    const bool isFloat = encoding == 3 && bits == 32;
    if (!(encoding == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        fault = stringf("WAVE encoding %u with %u bits a sample is not played", encoding, bits);
        return false;
    }
    if (channels == 0 || rate == 0) {
        fault = "no channels or no rate";
        return false;
    }
    const unsigned bytes = bits / 8;
    const std::size_t frames =
        std::min<std::size_t>(sampleBytes / (bytes * channels), static_cast<std::size_t>(rate) * MAX_SECONDS);
    sound.channels = channels;
    sound.rate = rate;
    sound.samples.resize(frames * channels);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        sound.samples[i] = waveSample(samples + i * bytes, bytes, isFloat);
    }
    return true;
}

bool SoundDecoder::decodeVorbis(const std::uint8_t* data, std::size_t size, DecodedSound& sound,
                                std::string& fault) {
    if (size > static_cast<std::size_t>(INT_MAX)) {
        fault = "too large";
        return false;
    }
    // Whatever the library still holds when the decode ends is given back here.
    std::unordered_set<void*> blocks;
    vorbisBlocks = &blocks;
    struct GiveBack {
        std::unordered_set<void*>& blocks;
        ~GiveBack() {
            vorbisBlocks = nullptr;
            for (void* block : blocks) {
                std::free(block);
            }
        }
    } giveBack{blocks};
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
    if (!vorbis) {
        fault = stringf("not an Ogg Vorbis stream (decoder error %d)", error);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    sound.channels = static_cast<unsigned>(info.channels);
    sound.rate = info.sample_rate;
    const std::size_t maxFrames = static_cast<std::size_t>(info.sample_rate) * MAX_SECONDS;
    // Whole frames of the stream, as many at a time as the decoder has ready.
    constexpr int kChunkFrames = 4096;
    std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames) * sound.channels);
    while (sound.frames() < maxFrames) {
        const int got = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) {
            break;
        }
        const std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(got), maxFrames - sound.frames());
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + static_cast<std::ptrdiff_t>(take * sound.channels));
    }
    stb_vorbis_close(vorbis);
    return true;
}

} // namespace engine

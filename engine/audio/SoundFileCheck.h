// SoundFileCheck: looks at a sound file's bytes before a decoder does, so that a file whose header claims
// far more than the file holds is refused: in a RIFF (WAVE) file every chunk must lie
// within the file (a data chunk of 0xFFFFFFFF bytes in a file of a few hundred), and a WAVE or Ogg
// Vorbis stream must have 1 to MAX_CHANNELS channels at MIN_RATE to MAX_RATE samples a second (a rate of
// a few hertz stretches every sample into thousands of the speaker's; one of millions is no sound), and
// its comment header must hold what it counts. MP3 rates
// come from a fixed table, so MP3 streams are left to their decoder. Anything that is neither WAVE, Ogg nor
// MP3 (by its first bytes) is refused: no decoder here reads it. Uses: base/ (stringf), the C++ standard
// library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class SoundFileCheck {
public:
    static constexpr std::uint32_t MIN_RATE = 8000;
    static constexpr std::uint32_t MAX_RATE = 192000;
    static constexpr unsigned MAX_CHANNELS = 8;

    // What is wrong ("chunk "data" at byte 36 claims 4294967295 bytes, more than the 877 left"), or empty
    // when nothing is.
    static std::string fault(const std::uint8_t* data, std::size_t size);

    // The 16- and 32-bit little-endian numbers that WAVE and Ogg headers are made of.
    static std::uint32_t littleEndian32(const std::uint8_t* p);
    static unsigned littleEndian16(const std::uint8_t* p);

private:
    static std::string riffFault(const std::uint8_t* data, std::size_t size);
    static std::string vorbisFault(const std::uint8_t* data, std::size_t size);
    // The comment header's vendor and number of comments must fit in the bytes after them (a damaged
    // count made the decoder free a list it had failed to make).
    static std::string commentFault(const std::uint8_t* data, std::size_t size);
    // The fault of a stream's channels and rate, or empty.
    static std::string formatFault(const char* where, unsigned channels, std::uint32_t rate);
};

} // namespace engine

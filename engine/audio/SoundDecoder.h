// SoundDecoder: a whole sound file's bytes into PCM, after SoundFileCheck has passed them: WAVE (integer PCM
// of 8, 16, 24 or 32 bits, 32-bit float), Ogg Vorbis (stb_vorbis, compiled in) and MP3 (Mp3Decoder). A
// sound longer than MAX_SECONDS is cut there, so that a small file that claims hours cannot take the
// memory. Safe to call on any thread. Uses: base/ (stringf), SoundFileCheck, Mp3Decoder, stb_vorbis, the C++
// library.
#pragma once

#include "audio/DecodedSound.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SoundDecoder {
public:
    static constexpr std::size_t MAX_SECONDS = 600;

    // The sound, or null with `fault` saying why.
    static std::shared_ptr<const DecodedSound> decode(const std::uint8_t* data, std::size_t size,
                                                      std::string& fault);

private:
    static bool decodeWave(const std::uint8_t* data, std::size_t size, DecodedSound& sound,
                           std::string& fault);
    static bool decodeVorbis(const std::uint8_t* data, std::size_t size, DecodedSound& sound,
                             std::string& fault);
};

} // namespace engine

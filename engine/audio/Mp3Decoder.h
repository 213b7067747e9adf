// Mp3Decoder: a whole MP3 (MPEG-1, 2 or 2.5 audio, layers I to III) into 16-bit PCM through libmpg123.
// libmpg123 is compiled into the engine (cmake/Mpg123.cmake). Safe to call on any thread. Uses: base/
// (stringf), libmpg123.
#pragma once

#include "audio/DecodedSound.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Mp3Decoder {
public:
    // Decodes at most `maxSeconds` of the stream into `sound`; false with `fault` when it cannot.
    static bool decode(const std::uint8_t* data, std::size_t size, std::size_t maxSeconds,
                       DecodedSound& sound, std::string& fault);
};

} // namespace engine

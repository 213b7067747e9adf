// Mp3Decoder: a whole MP3 (MPEG-1, 2 or 2.5 audio, layers I to III) into 16-bit PCM through libmpg123.
// The library is opened by name the first time an MP3 is decoded, not linked in: Debian builds it as a
// shared library only, and the Android library must not need a library a phone does not have; an app
// bundles libmpg123 beside it (platform/android/README.md). Without it an MP3 is refused with the reason,
// and every other sound plays. Safe to call on any thread. Uses: base/ (stringf), libmpg123's header, the
// C library's dynamic loader.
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

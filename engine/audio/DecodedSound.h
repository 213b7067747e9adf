// DecodedSound: a whole sound as signed 16-bit PCM, interleaved, at its own rate. Made once by the
// decoder and never changed after, so the mixer's thread may read it while the main thread holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct DecodedSound {
    std::vector<std::int16_t> samples;
    unsigned channels = 1;
    std::uint32_t rate = 44100;

    std::size_t frames() const { return channels == 0 ? 0 : samples.size() / channels; }
};

} // namespace engine

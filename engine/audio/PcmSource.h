// PcmSource: what a speaker pulls its samples from (the engine's Mixer). `render` is called on the
// speaker's own thread, never on the main thread's schedule: it fills `frames` frames of signed 16-bit
// samples, interleaved, in the source's format, and must not block for long.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Samples a second and channels of interleaved signed 16-bit PCM.
struct PcmFormat {
    int rate = 44100;
    int channels = 2;
};

class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual PcmFormat format() const = 0;
    // Writes frames × channels samples to `out`; silence where nothing plays.
    virtual void render(std::int16_t* out, std::size_t frames) = 0;
};

} // namespace engine

// SoundFiles: small valid sound files made on the spot, so that audio tests need no committed
// recordings: a sine tone as WAV or as Ogg Vorbis (encoded with libvorbisenc), and silent MP3 frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class SoundFiles {
public:
    // Mono 16-bit PCM at 22050 Hz.
    static std::string wavTone(float seconds);
    // 16-bit PCM of these samples (interleaved when `channels` > 1).
    static std::string wav(std::uint32_t rate, unsigned channels, const std::vector<std::int16_t>& samples);
    // Mono Ogg Vorbis at 22050 Hz.
    static std::string oggTone(float seconds);
    // MPEG-1 Layer III frames (44.1 kHz, 128 kbit/s, mono) whose side information is all zero,
    // which decoders play as silence.
    static std::string mp3Silence(float seconds);
};

} // namespace testing_support

/*
 * Produces short sound files in memory, as strings of bytes, without reading any recorded audio.
 * The WAV and Ogg tones start from the same generated sine wave: one is converted to 16-bit
 * samples behind a hand-written header, the other goes through the Vorbis encoder and is collected
 * page by page. The MP3 is made without an encoder, by repeating a fixed header followed by zero
 * bytes.
 */
#include "support/SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace {

constexpr int kRate = 22050;
constexpr float kToneHz = 440.0f;

// The sample count drops any fraction: 0.5 s gives 11025 samples. The amplitude of 0.5 leaves
// headroom, and one wave spans about 50 samples.
std::vector<float> toneSamples(float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * kToneHz * static_cast<float>(i) / kRate);
    }
    return samples;
}

// Writes the lowest byte first whatever the machine's byte order: 22050 (0x5622) in two bytes
// becomes 0x22, 0x56.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

std::string SoundFiles::wavTone(float seconds) {
    std::vector<std::int16_t> samples;
    for (float sample : toneSamples(seconds)) {
        samples.push_back(static_cast<std::int16_t>(sample * 32767.0f));
    }
    return wav(kRate, 1, samples);
}

// For more than one channel the samples must already be interleaved, since they are written in the
// order given.
std::string SoundFiles::wav(std::uint32_t rate, unsigned channels, const std::vector<std::int16_t>& samples) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // This size counts what follows the field itself: 4 bytes of form name, 24 of format chunk and
    // 8 of data chunk header, plus the samples. One second from wavTone has 44100 data bytes, so
    // 44136 is written here.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);                  // format chunk size
    putLittleEndian(out, 1, 2);                   // PCM
    putLittleEndian(out, channels, 2);            // channels
    putLittleEndian(out, rate, 4);                // sample rate
    putLittleEndian(out, rate * channels * 2, 4); // bytes per second
    putLittleEndian(out, channels * 2, 2);        // bytes per frame
    putLittleEndian(out, 16, 2);                  // bits per sample
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (std::int16_t value : samples) {
        // The cast keeps the two's complement bits, so -1 is stored as 0xff 0xff.
        putLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

std::string SoundFiles::oggTone(float seconds) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.1f) != 0) {
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The stream's serial number is fixed, so it does not vary between runs.
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_page page;
    // 1. The three header packets, flushed onto their own pages.
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces out pages that are not yet full; the format requires audio data to begin on
    // a fresh page after the headers.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(out, page);
    }

    // 2. All samples at once, then the end of the stream.
    std::vector<float> samples = toneSamples(seconds);
    // The encoder lends one buffer per channel, and the tone is mono, so only buffer[0] is filled.
    // The next call reports how many samples were put there.
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    std::copy(samples.begin(), samples.end(), buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // A count of zero marks the end of the input, which lets the encoder finish the last blocks
    // and flag the final packet.
    vorbis_analysis_wrote(&dsp, 0);

    // 3. Encode block by block and page out whatever is ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is passed here because the bitrate manager takes the block and hands its
        // packets out in the loop below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) {
                appendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(out, page);
    }

    // Cleared in reverse order of set-up: the block belongs to the dsp state, which in turn refers
    // to info, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string SoundFiles::mp3Silence(float seconds) {
    // 1152 samples per frame at 44100 Hz; 144 * 128000 / 44100 = 417 bytes per frame without padding.
    constexpr std::size_t kFrameBytes = 417;
    const char header[] = {'\xff', '\xfb', '\x90', '\xc0'};
    // Rounded up to whole frames, so the result is never shorter than asked: 1 s needs 38.3
    // frames, giving 39, or 16263 bytes. Zero seconds gives an empty string.
    auto frames = static_cast<std::size_t>(std::ceil(seconds * 44100.0f / 1152.0f));
    std::string out;
    for (std::size_t i = 0; i < frames; ++i) {
        out.append(header, sizeof(header));
        // The zeros fill the frame to its full length, so the next header starts exactly where a
        // decoder looks for it.
        out.append(kFrameBytes - sizeof(header), '\0');
    }
    return out;
}

} // namespace testing_support

#include "audio/Mp3Decoder.h"

#include "base/Log.h"

#include <mpg123.h>

#include <algorithm>
#include <vector>

namespace engine {

bool Mp3Decoder::decode(const std::uint8_t* data, std::size_t size, std::size_t maxSeconds,
                        DecodedSound& sound, std::string& fault) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) {
        fault = stringf("MP3 decoder: %s", mpg123_plain_strerror(error));
        return false;
    }
    // Signed 16-bit samples, one or two channels, at whatever rate the stream has.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // The whole file is handed over at once; the decoder then reads it frame by frame.
    error = mpg123_open_feed(handle);
    if (error == MPG123_OK) {
        error = mpg123_feed(handle, data, size);
    }
    std::size_t maxFrames = 0;
    bool formatKnown = false;
    std::vector<unsigned char> chunk(16384);
    while (error == MPG123_OK || error == MPG123_NEW_FORMAT) {
        std::size_t done = 0;
        error = mpg123_read(handle, chunk.data(), chunk.size(), &done);
        if (error == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle, &rate, &channels, &encoding);
            if (formatKnown && (static_cast<unsigned>(channels) != sound.channels ||
                                static_cast<std::uint32_t>(rate) != sound.rate)) {
                // A stream that changes its format part way keeps what came before.
                break;
            }
            formatKnown = true;
            sound.channels = static_cast<unsigned>(channels);
            sound.rate = static_cast<std::uint32_t>(rate);
            maxFrames = static_cast<std::size_t>(rate) * maxSeconds;
            continue;
        }
        if (!formatKnown || done == 0) {
            continue;
        }
        const std::size_t room = (maxFrames - sound.frames()) * sound.channels;
        const std::size_t got = std::min(done / sizeof(std::int16_t), room);
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.data());
        sound.samples.insert(sound.samples.end(), samples, samples + got);
        if (sound.frames() >= maxFrames) {
            break;
        }
    }
    mpg123_delete(handle);
    // Running out of fed bytes is the end of the file; anything else before a first frame is a fault.
    if (!formatKnown || sound.samples.empty()) {
        fault = error == MPG123_NEED_MORE || error == MPG123_DONE || error == MPG123_OK
                    ? "no MPEG audio frame"
                    : stringf("MP3 decoder: %s", mpg123_plain_strerror(error));
        return false;
    }
    return true;
}

} // namespace engine

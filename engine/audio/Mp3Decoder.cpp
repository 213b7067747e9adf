#include "audio/Mp3Decoder.h"

#include "base/Log.h"

#include <mpg123.h>

#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The library's entry points this decoder uses, found once.
struct Mpg123 {
    decltype(&mpg123_new) create = nullptr;
    decltype(&mpg123_delete) destroy = nullptr;
    decltype(&mpg123_format_none) formatNone = nullptr;
    decltype(&mpg123_format) format = nullptr;
    decltype(&mpg123_rates) rates = nullptr;
    decltype(&mpg123_open_feed) openFeed = nullptr;
    decltype(&mpg123_feed) feed = nullptr;
    decltype(&mpg123_read) read = nullptr;
    decltype(&mpg123_getformat) getFormat = nullptr;
    decltype(&mpg123_plain_strerror) describe = nullptr;
    std::string fault; // why the library cannot be used; empty when it can

    Mpg123() {
        void* library = ::dlopen("libmpg123.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            library = ::dlopen("libmpg123.so", RTLD_NOW | RTLD_LOCAL);
        }
        if (!library) {
            fault = "no MP3 decoder: libmpg123 cannot be opened";
            return;
        }
        // Kept open for the life of the process: decodes may run at any time.
        const bool found =
            find(library, "mpg123_new", create) && find(library, "mpg123_delete", destroy) &&
            find(library, "mpg123_format_none", formatNone) && find(library, "mpg123_format", format) &&
            find(library, "mpg123_rates", rates) && find(library, "mpg123_open_feed", openFeed) &&
            find(library, "mpg123_feed", feed) && find(library, "mpg123_read", read) &&
            find(library, "mpg123_getformat", getFormat) && find(library, "mpg123_plain_strerror", describe);
        if (!found) {
            fault = "no MP3 decoder: libmpg123 lacks a function it should have";
        }
    }

    template <typename Function>
    static bool find(void* library, const char* name, Function& function) {
        function = reinterpret_cast<Function>(::dlsym(library, name));
        return function != nullptr;
    }
};

const Mpg123& mpg123() {
    static const Mpg123 library;
    return library;
}

} // namespace

bool Mp3Decoder::decode(const std::uint8_t* data, std::size_t size, std::size_t maxSeconds,
                        DecodedSound& sound, std::string& fault) {
    const Mpg123& lib = mpg123();
    if (!lib.fault.empty()) {
        fault = lib.fault;
        return false;
    }
    int error = MPG123_OK;
    mpg123_handle* handle = lib.create(nullptr, &error);
    if (!handle) {
        fault = stringf("MP3 decoder: %s", lib.describe(error));
        return false;
    }
    // Signed 16-bit samples, one or two channels, at whatever rate the stream has.
    lib.formatNone(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    lib.rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        lib.format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // The whole file is handed over at once; the decoder then reads it frame by frame.
    error = lib.openFeed(handle);
    if (error == MPG123_OK) {
        error = lib.feed(handle, data, size);
    }
    std::size_t maxFrames = 0;
    bool formatKnown = false;
    std::vector<unsigned char> chunk(16384);
    while (error == MPG123_OK || error == MPG123_NEW_FORMAT) {
        std::size_t done = 0;
        error = lib.read(handle, chunk.data(), chunk.size(), &done);
        if (error == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            lib.getFormat(handle, &rate, &channels, &encoding);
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
    lib.destroy(handle);
    // Running out of fed bytes is the end of the file; anything else before a first frame is a fault.
    if (!formatKnown || sound.samples.empty()) {
        fault = error == MPG123_NEED_MORE || error == MPG123_DONE || error == MPG123_OK
                    ? "no MPEG audio frame"
                    : stringf("MP3 decoder: %s", lib.describe(error));
        return false;
    }
    return true;
}

} // namespace engine

// Fuzz target for sound files through the engine's decoders and mixer (into a speaker pulled here, so
// that no sound device is needed): the bytes are a sound file, preloaded as an effect, played, mixed and
// unloaded, then preloaded as the music track, played, mixed and let go. Any bytes either play, or are
// refused with exactly one error line naming the file (when it is preloaded, or, where its file passes the
// check but does not decode, when its decode ends: by its first play); nothing stays loaded after an
// input.
#include "audio/MixingAudioBackend.h"
#include "audio/PulledPcmSink.h"
#include "base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

int errorLines = 0;
std::string lastError;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input's file, in a temporary folder (the back-end takes full paths).
const std::string& soundPath() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        return pattern + "/fuzz.sound";
    }();
    return path;
}

// Exactly one error line since the last reset, naming the file.
bool oneLineNamingTheFile() {
    return errorLines == 1 && lastError.find(soundPath()) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) {
            ++errorLines;
            lastError = line;
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once, as a host makes its back-end once.
    static const auto speaker = std::make_shared<engine::PulledPcmSink>();
    static engine::MixingAudioBackend& audio = *new engine::MixingAudioBackend(speaker);
    static std::vector<std::int16_t> pcm(512 * 2);
    {
        std::ofstream out(soundPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    errorLines = 0;
    lastError.clear();
    if (audio.preloadEffect(soundPath())) {
        // The play waits for the decode, which reports a failure once.
        const unsigned int handle = audio.playEffect(soundPath(), false, 1.5f, -0.5f, 0.8f);
        check(handle != 0 ? errorLines == 0 : oneLineNamingTheFile());
        speaker->pull(pcm.data(), 512);
        audio.stopEffect(handle);
        check(!audio.isEffectPlaying(handle));
        audio.unloadEffect(soundPath());
    } else {
        check(oneLineNamingTheFile());
    }
    errorLines = 0;
    lastError.clear();
    if (audio.preloadMusic(soundPath())) {
        const bool played = audio.playMusic(soundPath(), true);
        check(played ? errorLines == 0 : oneLineNamingTheFile());
        speaker->pull(pcm.data(), 512);
        audio.stopMusic(true);
        check(!audio.isMusicPlaying());
    } else {
        check(oneLineNamingTheFile());
    }
    return 0;
}

// Fuzz target for sound files through the desktop's audio back-end (SDL2_mixer, on SDL's dummy driver, so
// that no sound device is needed): the bytes are a sound file, loaded as an effect (decoded whole), played
// and unloaded, then loaded as the music track and let go. Any bytes either load, or are refused with
// exactly one error line naming the file (an effect when it is preloaded, or, where its file passes the
// check but does not decode, when its decode ends: by its first play); nothing stays loaded after an
// input.
#include "audio/SdlAudioBackend.h"
#include "base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// Leaks inside the system's Vorbis and MP3 decoder libraries on damaged streams (a few bytes each that
// the mixer has no way to free) are theirs, not the back-end's: the leak check looks past them and still
// sees every sound the back-end or the mixer keeps.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\nleak:libvorbis.so\nleak:libmpg123.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) {
            ++errorLines;
            lastError = line;
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once: the mixer is global and its device is opened on first use.
    static engine::SdlAudioBackend& audio = *new engine::SdlAudioBackend();
    {
        std::ofstream out(soundPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    errorLines = 0;
    lastError.clear();
    if (audio.preloadEffect(soundPath())) {
        // The play waits for the decode, which reports a failure once.
        const unsigned int handle = audio.playEffect(soundPath(), false, 1.0f, -0.5f, 0.8f);
        check(handle != 0 ? errorLines == 0 : oneLineNamingTheFile());
        audio.stopEffect(handle);
        check(!audio.isEffectPlaying(handle));
        audio.unloadEffect(soundPath());
    } else {
        check(oneLineNamingTheFile());
    }
    errorLines = 0;
    lastError.clear();
    if (audio.preloadMusic(soundPath())) {
        check(errorLines == 0);
        audio.stopMusic(true);
        check(!audio.isMusicPlaying());
    } else {
        check(oneLineNamingTheFile());
    }
    return 0;
}

#include "SdlAudioSink.h"

#include "base/Log.h"

#include <cstdint>
#include <fstream>

namespace desktop {

namespace {

// SDL's audio thread: the whole buffer from the engine's mixer.
void pullFromSource(void* source, Uint8* stream, int bytes) {
    auto& pcm = *static_cast<engine::PcmSource*>(source);
    const auto frameBytes = static_cast<int>(sizeof(std::int16_t)) * pcm.format().channels;
    pcm.render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes / frameBytes));
}

} // namespace

std::string SdlAudioSink::firstDrivers(const std::string& alsaCards) {
    std::ifstream cards(alsaCards);
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) {
        return std::string();
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name != "alsa" && name != "disk" && name != "dummy") {
            drivers += (drivers.empty() ? "" : ",") + name;
        }
    }
    return drivers;
}

SdlAudioSink::~SdlAudioSink() {
    close();
}

bool SdlAudioSink::open(engine::PcmSource& source) {
    if (device_ != 0) {
        return true;
    }
    std::string fault;
    // A driver the player chose is tried alone; otherwise ALSA only where it has a card (firstDrivers).
    const std::string drivers =
        SDL_GetHint(SDL_HINT_AUDIODRIVER) ? std::string() : firstDrivers("/proc/asound/cards");
    if (!drivers.empty()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    const bool opened = openDevice(source, fault);
    if (!drivers.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened) {
        // Without a sound card every sound still plays, to a driver that takes the samples and makes no
        // noise, so that the game runs (and traces its sounds) the same with or without one.
        ENGINE_LOG_WARN("audio: no sound device (%s); playing silently through SDL's dummy driver",
                        fault.c_str());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummyOpened = openDevice(source, fault);
        // The next sink tries the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!dummyOpened) {
            ENGINE_LOG_ERROR("audio: cannot open SDL's dummy audio driver either (%s); playing no sound",
                             fault.c_str());
            return false;
        }
    }
    ENGINE_LOG_DEBUG("audio: device open (driver %s)", SDL_GetCurrentAudioDriver());
    return true;
}

bool SdlAudioSink::openDevice(engine::PcmSource& source, std::string& fault) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fault = SDL_GetError();
        return false;
    }
    const engine::PcmFormat format = source.format();
    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(format.channels);
    // 1024 frames: 23 ms at 44100 Hz, as the game's sound always had.
    wanted.samples = 1024;
    wanted.callback = pullFromSource;
    wanted.userdata = &source;
    // No change allowed: SDL converts to what the device takes, so the callback always gets this format.
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        fault = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioSink::close() {
    if (device_ == 0) {
        return;
    }
    // Waits for the callback under way: the source is not pulled after this.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace desktop

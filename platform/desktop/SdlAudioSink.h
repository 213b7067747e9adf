// SdlAudioSink: the desktop's speaker: an SDL audio device whose callback pulls the engine's mixer. When
// no sound device opens, SDL's dummy driver is used instead (reported once): the mixer is pulled at the
// device's pace and nothing is heard, as with SDL_AUDIODRIVER=dummy. Only if even that fails is nothing
// pulled. Uses: the engine's audio interfaces, SDL2.
#pragma once

#include "audio/PcmSink.h"

#include <SDL.h>

#include <string>

namespace desktop {

class SdlAudioSink : public engine::PcmSink {
public:
    SdlAudioSink() = default;
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool open(engine::PcmSource& source) override;
    void close() override;

    // The drivers the first open tries, as an SDL_AUDIODRIVER list, when the player has chosen none: ""
    // (SDL's own order) unless the kernel's list of ALSA sound cards (`alsaCards`, /proc/asound/cards)
    // is missing or names none. Then every driver SDL has but ALSA, "disk" (it writes a file) and
    // "dummy": SDL's ALSA driver starts a device-watching thread that sleeps in steps of 100 ms, and
    // stopping it after its open failed for want of a card held the frame for up to 100 ms.
    static std::string firstDrivers(const std::string& alsaCards);

private:
    // Starts SDL audio and opens the device on the current driver; false, with `fault`, when it cannot.
    bool openDevice(engine::PcmSource& source, std::string& fault);

    SDL_AudioDeviceID device_ = 0;
};

} // namespace desktop

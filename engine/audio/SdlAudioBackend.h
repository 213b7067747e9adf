// SdlAudioBackend: sound through SDL2_mixer (OGG, MP3 and WAV, music and effects). The audio device
// is opened on first use, so that a program that never plays a sound never touches it. When no sound
// device opens, SDL's dummy driver is used instead (reported once): sounds play silently and report as
// playing, as with SDL_AUDIODRIVER=dummy. Only if even that fails does every call do nothing. Preloaded
// effects are read and checked at once and decoded on a thread of their own (EffectDecoder); their first
// play waits for the decode if it is not done. Only one instance may exist at a time (the mixer is global).
#pragma once

#include "audio/AudioBackend.h"
#include "audio/EffectDecoder.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    // Halts every sound, frees the loaded data and closes the device.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    bool isEffectPlaying(unsigned int handle) const override;
    void setEffectsVolume(float volume) override;

    static constexpr int Channels = 32;

    // The drivers the first open tries, as an SDL_AUDIODRIVER list, when the player has chosen none: ""
    // (SDL's own order) unless the kernel's list of ALSA sound cards (`alsaCards`, /proc/asound/cards)
    // is missing or names none. Then every driver SDL has but ALSA, "disk" (it writes a file) and
    // "dummy": SDL's ALSA driver starts a device-watching thread that sleeps in steps of 100 ms, and
    // stopping it after its open failed for want of a card held the frame for up to 100 ms.
    static std::string firstDrivers(const std::string& alsaCards);

private:
    enum class DeviceState : int {
        Closed = 0, // not asked for yet
        Open = 1,   // ready
        Failed = 2, // could not be opened; sound stays off
    };

    // The play of an effect on one mixer channel.
    struct ChannelPlay {
        unsigned int handle = 0; // 0: nothing of ours started here since the last halt
        float gain = 1.0f;
    };

    bool ensureOpen();
    // The whole file read into `bytes` and checked (SoundFileCheck); false, with one error line naming the
    // file, when it cannot be read or is refused.
    static bool readCheckedSound(const std::string& path, const char* kind, std::vector<std::uint8_t>& bytes);
    // The same, as a source over `bytes` for the mixer; null when the file cannot be read or is refused.
    static SDL_RWops* readSound(const std::string& path, const char* kind, std::vector<std::uint8_t>& bytes);
    // Starts SDL audio and the mixer on the current driver; false, with `fault`, when it cannot.
    bool openDevice(std::string& fault);
    // The loaded effect, loading it on first use; null (logged) when it cannot be decoded.
    Mix_Chunk* chunkFor(const std::string& path);
    bool loadMusic(const std::string& path);
    void releaseMusic();
    // The channel that holds `handle` while it plays, or -1.
    int channelOf(unsigned int handle) const;
    int freeChannel() const;
    void applyChannelVolume(int channel) const;

    DeviceState device_ = DeviceState::Closed;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Preloaded effects are decoded here, off the calling thread, until first played or unloaded.
    EffectDecoder effectDecoder_;
    _Mix_Music* music_ = nullptr;
    // The bytes the music track is decoded from while it is loaded, and the mixer's source over them.
    std::vector<std::uint8_t> musicBytes_;
    SDL_RWops* musicSource_ = nullptr;
    std::string musicPath_;
    std::vector<ChannelPlay> channels_;
    unsigned int nextHandle_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine

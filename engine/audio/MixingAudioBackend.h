// MixingAudioBackend: the engine's own sound: files are read and checked (SoundFileCheck), decoded whole
// (SoundDecoder; preloads on SoundDecodeQueue's thread, so that the game's start-up preloads do not hold
// its first frame; a first play waits for its decode if it is not done) and played by the Mixer, which the
// host's speaker (PcmSink) pulls from. The speaker is opened on first use, so that a program that never
// plays a sound never touches it; when it cannot play, sounds still play, to nobody, and report as
// playing. Every play of an effect gets a handle, whatever else plays: no play is refused for want of
// room. Pitch is applied (Mixer). Main thread only, but for the speaker's pulls.
#pragma once

#include "audio/AudioBackend.h"
#include "audio/DecodedSound.h"
#include "audio/Mixer.h"
#include "audio/PcmSink.h"
#include "audio/SoundDecodeQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class MixingAudioBackend : public AudioBackend {
public:
    explicit MixingAudioBackend(std::shared_ptr<PcmSink> sink);
    // Closes the speaker before anything it pulls from goes.
    ~MixingAudioBackend() override;
    MixingAudioBackend(const MixingAudioBackend&) = delete;
    MixingAudioBackend& operator=(const MixingAudioBackend&) = delete;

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

private:
    void ensureOpen();
    // The whole file read into `bytes` and checked; false, with one error line naming the file, when it
    // cannot be read or is refused.
    static bool readCheckedSound(const std::string& path, const char* kind, std::vector<std::uint8_t>& bytes);
    // The decoded sound of `path`, not yet loaded: from the queue (waiting for it), or read and decoded
    // now; null (logged) when it cannot be.
    std::shared_ptr<const DecodedSound> soundFor(const std::string& path, const char* kind);

    // Declared first, so that it outlives the sink's pulls.
    Mixer mixer_;
    std::shared_ptr<PcmSink> sink_;
    bool opened_ = false;
    SoundDecodeQueue queue_;
    // Effects loaded and not unloaded.
    std::unordered_map<std::string, std::shared_ptr<const DecodedSound>> effects_;
    // The music track while it is loaded.
    std::string musicPath_;
    std::shared_ptr<const DecodedSound> music_;
    unsigned int nextHandle_ = 1;
};

} // namespace engine

// AudioBackend: what the audio facade (Audio) needs from whatever makes the sound. Paths are full paths
// (the engine resolves names through Files first). Volumes are 0..1. Effect handles are never 0;
// 0 means the effect could not be played.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The one music track. Preloading a different track replaces the loaded one.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a track is playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Any number of effects at once.
    virtual bool preloadEffect(const std::string& path) = 0;
    // `pan` runs from -1 (left) to 1 (right); `gain` scales the effects volume for this play.
    virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) = 0;
    // Stopping a handle that has finished, or was never given, does nothing.
    virtual void stopEffect(unsigned int handle) = 0;
    virtual void stopAllEffects() = 0;
    // Stops the plays of that effect and frees its data.
    virtual void unloadEffect(const std::string& path) = 0;
    virtual bool isEffectPlaying(unsigned int handle) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine

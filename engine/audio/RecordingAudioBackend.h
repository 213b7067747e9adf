// RecordingAudioBackend: a back-end that plays nothing and records every call in order, for tests of
// sound rules ("effect X played once without looping", "music paused"). It keeps the state a real
// back-end would report: the music track and whether it plays, and which effect handles play (an
// effect plays until it is stopped, since no time passes here).
#pragma once

#include "audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        enum class Kind : int {
            PreloadMusic = 0,
            PlayMusic = 1,
            StopMusic = 2,
            PauseMusic = 3,
            ResumeMusic = 4,
            SetMusicVolume = 5,
            PreloadEffect = 6,
            PlayEffect = 7,
            StopEffect = 8,
            StopAllEffects = 9,
            UnloadEffect = 10,
            SetEffectsVolume = 11,
        };
        Kind kind;
        std::string path;         // preload, play and unload calls
        bool loop = false;        // play calls
        float pitch = 1.0f;       // PlayEffect
        float pan = 0.0f;         // PlayEffect
        float gain = 1.0f;        // PlayEffect
        float volume = 0.0f;      // volume calls
        bool releaseData = false; // StopMusic
        unsigned int handle = 0;  // PlayEffect (the handle given), StopEffect (the handle asked for)

        // One line, for example "playEffect /a/button.ogg loop=false pitch=1 pan=0 gain=1 -> 3".
        std::string describe() const;
    };

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    bool isEffectPlaying(unsigned int handle) const override { return playing_.count(handle) > 0; }
    void setEffectsVolume(float volume) override;

    const std::vector<Call>& calls() const { return calls_; }
    // Every call described, in order.
    std::vector<std::string> describeCalls() const;
    // The calls of `kind` whose path ends with `name` (paths are full; names are usually relative).
    std::vector<Call> callsOf(Call::Kind kind, const std::string& name = {}) const;
    // The track last played or preloaded, "" when none; whether it was paused.
    const std::string& musicPath() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    void clearCalls() { calls_.clear(); }

private:
    Call& record(Call::Kind kind, const std::string& path = {});

    std::vector<Call> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    // Playing effects: handle to path (an unload stops the plays of its path).
    std::map<unsigned int, std::string> playing_;
    unsigned int nextHandle_ = 1;
};

} // namespace engine

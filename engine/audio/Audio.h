// Audio: the game's sound: one background music track and any number of short effects,
// each play of an effect known by a handle. Names are resolved through the Files search paths; a
// missing or undecodable file is one log line and a handle of 0. The sound itself comes from the
// AudioBackend the host installs with setBackend (the hosts install the engine's mixer with their speaker,
// tests also the recording one); until then every call is silent: nothing plays, no music is playing, handles
// are 0. Main thread only.
#pragma once

#include "audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    // The stage's one Audio (core/Stage.h); only the stage makes and ends it.
    static Audio* getInstance();

    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Replaces the back-end; the previous one is shut down. The volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Null until the host installs one.
    AudioBackend* getBackend() const { return backend_.get(); }
    // Stops every sound and shuts the back-end down; the facade is silent, at full volume, until the
    // host installs a back-end again.
    void end();

    void preloadMusic(const std::string& file);
    // Replaces whatever track plays.
    void playMusic(const std::string& file, bool loop = false);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    // False while paused.
    bool isMusicPlaying() const;

    void preloadEffect(const std::string& file);
    // The handle of this play, or 0 when the file is missing or cannot be played. `pitch` is passed to
    // the back-end; the engine's mixer applies it (0.25 to 4).
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int handle);
    void stopAllEffects();
    void unloadEffect(const std::string& file);

    // Volumes run from 0 to 1; values outside are clamped.
    float getMusicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

private:
    friend class Stage;
    Audio();

    // The full path of `file`, or "" (logged) when no search path holds it.
    std::string resolve(const std::string& file, const char* what) const;

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine

// PSSoundManage: the game's single entry to the engine's audio: one looping background track and the
// effects, all silenced by one persisted sound switch. Every sound is preloaded when the manager is
// created, so nothing is loaded when a sound plays.
// Uses: PSSaveManage (the switch), PSSoundMapping, engine/audio (Audio).
#pragma once

#include "PSData/PSSoundMapping.h"

#include "base/Ref.h"

class PSSoundManage : public engine::Ref {
public:
    static void createInstance();
    static PSSoundManage* sharedInstance();
    static void deleteInstance();

    bool isSoundOn() const { return sound_on_; }
    // Switches music and effects; the switch is saved at once. Switching on starts the music.
    void setSoundOn(bool on);

    // Starts the track looping, unless sound is off or a track already plays.
    void playMusic(PS_RES_SOUND_ID id);
    // Stops the track whatever the switch, keeping its data.
    void stopMusic();
    // Going to the background pauses a playing track; coming back resumes the track paused that way,
    // when sound is on.
    void pauseMusic();
    void resumeMusic();

    // Plays an effect unless sound is off; with remember, its handle replaces the remembered one.
    void playSound(PS_RES_SOUND_ID id, bool remember, bool loop);
    // Stops the remembered effect (sound on only).
    void stopSound();
    unsigned int remembered_handle() const { return sound_handle_; }

    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

private:
    PSSoundManage();

    static PSSoundManage* _currInstance;

    bool sound_on_ = true;
    unsigned int sound_handle_ = 0;
    bool music_paused_ = false;
};

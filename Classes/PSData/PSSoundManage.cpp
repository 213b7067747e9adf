/*
 * Gates playback on sound_on_, a copy of the saved switch that is read once at construction and
 * written back by setSoundOn. The first call that needs the singleton builds it and preloads the
 * sounds, so that cost falls there. music_paused_ links pauseMusic to resumeMusic, and
 * sound_handle_ links a remembered playSound to stopSound, with 0 meaning that no effect is held.
 */
#include "PSData/PSSoundManage.h"

#include "PSData/PSSaveManage.h"
#include "PSTrace.h"

#include "audio/Audio.h"

PSSoundManage* PSSoundManage::_currInstance = nullptr;

void PSSoundManage::createInstance() {
    if (!_currInstance) {
        _currInstance = new PSSoundManage();
    }
}

PSSoundManage* PSSoundManage::sharedInstance() {
    createInstance();
    return _currInstance;
}

void PSSoundManage::deleteInstance() {
    if (_currInstance) {
        _currInstance->release();
        // With the pointer null, the next sharedInstance builds a new manager, which reads the
        // saved switch and preloads again.
        _currInstance = nullptr;
    }
}

PSSoundManage::PSSoundManage() {
    sound_on_ = PSSaveManage::sharedInstance()->getBoolSave(kSaveSoundOn, true);
    engine::Audio* audio = engine::Audio::getInstance();
    audio->preloadMusic(PSSoundMapping::getSoundPath(kSoundBgMusic));
    // Relies on the effect ids running without gaps from 1 to 27; an effect added after the last
    // must also move kSoundLastEffect.
    for (int id = kSoundBrush; id <= kSoundLastEffect; ++id) {
        audio->preloadEffect(PSSoundMapping::getSoundPath(static_cast<PS_RES_SOUND_ID>(id)));
    }
}

void PSSoundManage::setSoundOn(bool on) {
    // Set before playMusic is called below, since that returns early while the flag is still
    // false.
    sound_on_ = on;
    engine::Audio* audio = engine::Audio::getInstance();
    if (!on && audio->isMusicPlaying()) {
        audio->stopMusic(false);
    } else if (on) {
        playMusic(kSoundBgMusic);
    }
    PSSaveManage::sharedInstance()->setBoolSave(kSaveSoundOn, on);
}

void PSSoundManage::playMusic(PS_RES_SOUND_ID id) {
    engine::Audio* audio = engine::Audio::getInstance();
    if (!sound_on_ || audio->isMusicPlaying()) {
        return;
    }
    // A track paused by the background is replaced, so nothing is left to resume.
    music_paused_ = false;
    // The game's request is traced, whatever the device makes of it, so that a run's trace depends on
    // the game alone.
    PSTrace::Music(id);
    audio->playMusic(PSSoundMapping::getSoundPath(id), true);
}

void PSSoundManage::stopMusic() {
    // Forgets an earlier pause, so a later resumeMusic does not revive a stopped track.
    music_paused_ = false;
    engine::Audio::getInstance()->stopMusic(false);
}

void PSSoundManage::pauseMusic() {
    engine::Audio* audio = engine::Audio::getInstance();
    // Only a track that was playing sets the flag, so resumeMusic leaves alone music that was
    // already silent.
    if (audio->isMusicPlaying()) {
        audio->pauseMusic();
        music_paused_ = true;
    }
}

void PSSoundManage::resumeMusic() {
    if (music_paused_ && sound_on_) {
        music_paused_ = false;
        engine::Audio::getInstance()->resumeMusic();
    }
}

void PSSoundManage::playSound(PS_RES_SOUND_ID id, bool remember, bool loop) {
    if (!sound_on_) {
        return;
    }
    // Traced as asked: whether the mixer had a free channel for it depends on the device and on time.
    PSTrace::Sound(id, loop);
    const unsigned int handle =
        engine::Audio::getInstance()->playEffect(PSSoundMapping::getSoundPath(id), loop, 1.0f, 0.0f, 1.0f);
    // An effect played without remember leaves the held handle as it was, so stopSound still
    // reaches the earlier one.
    if (remember) {
        sound_handle_ = handle;
    }
}

void PSSoundManage::stopSound() {
    if (sound_on_ && sound_handle_ != 0) {
        engine::Audio::getInstance()->stopEffect(sound_handle_);
        sound_handle_ = 0;
    }
}

float PSSoundManage::getBackgroundMusicVolume() const {
    return engine::Audio::getInstance()->getMusicVolume();
}

void PSSoundManage::setBackgroundMusicVolume(float volume) {
    engine::Audio::getInstance()->setMusicVolume(volume);
}

float PSSoundManage::getEffectsVolume() const {
    return engine::Audio::getInstance()->getEffectsVolume();
}

void PSSoundManage::setEffectsVolume(float volume) {
    engine::Audio::getInstance()->setEffectsVolume(volume);
}

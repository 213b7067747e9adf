#include "PSData/PSSoundManage.h"

#include "PSData/PSSaveManage.h"
#include "PSTrace.h"

#include "audio/SimpleAudioEngine.h"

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
        _currInstance = nullptr;
    }
}

PSSoundManage::PSSoundManage() {
    sound_on_ = PSSaveManage::sharedInstance()->getBoolSave(kSaveSoundOn, true);
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->preloadBackgroundMusic(PSSoundMapping::getSoundPath(kSoundBgMusic));
    for (int id = kSoundBrush; id <= kSoundLastEffect; ++id) {
        audio->preloadEffect(PSSoundMapping::getSoundPath(static_cast<PS_RES_SOUND_ID>(id)));
    }
}

void PSSoundManage::setSoundOn(bool on) {
    sound_on_ = on;
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    if (!on && audio->isBackgroundMusicPlaying()) {
        audio->stopBackgroundMusic(false);
    } else if (on) {
        playMusic(kSoundBgMusic);
    }
    PSSaveManage::sharedInstance()->setBoolSave(kSaveSoundOn, on);
}

void PSSoundManage::playMusic(PS_RES_SOUND_ID id) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    if (!sound_on_ || audio->isBackgroundMusicPlaying()) {
        return;
    }
    // A track paused by the background is replaced, so nothing is left to resume.
    music_paused_ = false;
    audio->playBackgroundMusic(PSSoundMapping::getSoundPath(id), true);
    if (audio->isBackgroundMusicPlaying()) {
        PSTrace::Music(id);
    }
}

void PSSoundManage::stopMusic() {
    music_paused_ = false;
    engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
}

void PSSoundManage::pauseMusic() {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) {
        audio->pauseBackgroundMusic();
        music_paused_ = true;
    }
}

void PSSoundManage::resumeMusic() {
    if (music_paused_ && sound_on_) {
        music_paused_ = false;
        engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    }
}

void PSSoundManage::playSound(PS_RES_SOUND_ID id, bool remember, bool loop) {
    if (!sound_on_) {
        return;
    }
    const unsigned int handle = engine::SimpleAudioEngine::getInstance()->playEffect(
        PSSoundMapping::getSoundPath(id), loop, 1.0f, 0.0f, 1.0f);
    if (handle != 0) {
        PSTrace::Sound(id);
    }
    if (remember) {
        sound_handle_ = handle;
    }
}

void PSSoundManage::stopSound() {
    if (sound_on_ && sound_handle_ != 0) {
        engine::SimpleAudioEngine::getInstance()->stopEffect(sound_handle_);
        sound_handle_ = 0;
    }
}

float PSSoundManage::getBackgroundMusicVolume() const {
    return engine::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume();
}

void PSSoundManage::setBackgroundMusicVolume(float volume) {
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

float PSSoundManage::getEffectsVolume() const {
    return engine::SimpleAudioEngine::getInstance()->getEffectsVolume();
}

void PSSoundManage::setEffectsVolume(float volume) {
    engine::SimpleAudioEngine::getInstance()->setEffectsVolume(volume);
}

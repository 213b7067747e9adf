#include "audio/Audio.h"

#include "base/Log.h"
#include "system/Files.h"

#include <algorithm>

namespace engine {

namespace {

float clampVolume(float volume) {
    // Written so that NaN lands on 0.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

Audio::Audio() = default;

Audio::~Audio() = default;

void Audio::end() {
    // Dropping the back-end stops every sound and shuts it down; the volumes start again at full, as for
    // a back-end the host installs later.
    backend_.reset();
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!ENGINE_ASSERT(backend, "audio back-end must not be null")) {
        return;
    }
    // The old back-end goes first: it lets its speaker go, which the new one may open again.
    backend_.reset();
    backend_ = std::move(backend);
    // A new back-end starts at full volume.
    if (musicVolume_ != 1.0f) {
        backend_->setMusicVolume(musicVolume_);
    }
    if (effectsVolume_ != 1.0f) {
        backend_->setEffectsVolume(effectsVolume_);
    }
}

std::string Audio::resolve(const std::string& file, const char* what) const {
    std::string path = Files::getInstance()->resolvePath(file);
    if (path.empty()) {
        ENGINE_LOG_ERROR("audio: %s file not found: \"%s\"", what, file.c_str());
    }
    return path;
}

void Audio::preloadMusic(const std::string& file) {
    if (std::string path = resolve(file, "music"); !path.empty() && backend_) {
        backend_->preloadMusic(path);
    }
}

void Audio::playMusic(const std::string& file, bool loop) {
    if (std::string path = resolve(file, "music"); !path.empty() && backend_) {
        backend_->playMusic(path, loop);
    }
}

void Audio::stopMusic(bool releaseData) {
    if (backend_) {
        backend_->stopMusic(releaseData);
    }
}

void Audio::pauseMusic() {
    if (backend_) {
        backend_->pauseMusic();
    }
}

void Audio::resumeMusic() {
    if (backend_) {
        backend_->resumeMusic();
    }
}

bool Audio::isMusicPlaying() const {
    return backend_ && backend_->isMusicPlaying();
}

void Audio::preloadEffect(const std::string& file) {
    if (std::string path = resolve(file, "effect"); !path.empty() && backend_) {
        backend_->preloadEffect(path);
    }
}

unsigned int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string path = resolve(file, "effect");
    return path.empty() || !backend_ ? 0 : backend_->playEffect(path, loop, pitch, pan, gain);
}

void Audio::stopEffect(unsigned int handle) {
    if (backend_ && handle != 0) {
        backend_->stopEffect(handle);
    }
}

void Audio::stopAllEffects() {
    if (backend_) {
        backend_->stopAllEffects();
    }
}

void Audio::unloadEffect(const std::string& file) {
    // No log for a file that is not there: there is nothing loaded to free.
    if (!backend_) {
        return;
    }
    if (std::string path = Files::getInstance()->resolvePath(file); !path.empty()) {
        backend_->unloadEffect(path);
    }
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
    }
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (backend_) {
        backend_->setEffectsVolume(effectsVolume_);
    }
}

} // namespace engine

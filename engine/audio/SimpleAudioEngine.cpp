/*
 * Gives the game one shared entry to sound: file names are resolved to full paths, and the calls
 * are passed on to a replaceable back-end. A name that resolves to nothing ends the call before
 * the back-end sees it. The constructor creates a back-end and setBackend() refuses null, so the
 * other methods use backend_ without checking it.
 */
#include "audio/SimpleAudioEngine.h"

#include "audio/SdlAudioBackend.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>

namespace engine {

namespace {

// Returns a reference to the pointer itself, so that getInstance() can fill it and end() can reset
// it.
SimpleAudioEngine*& instancePointer() {
    static SimpleAudioEngine* instance = nullptr;
    return instance;
}

float clampVolume(float volume) {
    // Written so that NaN lands on 0.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

// Creating this back-end does not touch the sound device, which opens on first use; a host can
// still replace it before that.
SimpleAudioEngine::SimpleAudioEngine()
    : backend_(std::make_unique<SdlAudioBackend>()) {}

SimpleAudioEngine::~SimpleAudioEngine() = default;

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    SimpleAudioEngine*& instance = instancePointer();
    if (!instance) {
        instance = new SimpleAudioEngine();
    }
    return instance;
}

// Destroys the back-end along with the instance. Pointers obtained earlier become invalid, and the
// next getInstance() builds a new object. Without an instance this does nothing.
void SimpleAudioEngine::end() {
    SimpleAudioEngine*& instance = instancePointer();
    delete instance;
    instance = nullptr;
}

void SimpleAudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument leaves the current back-end in place.
    if (!ENGINE_ASSERT(backend, "audio back-end must not be null")) {
        return;
    }
    // The old back-end goes first: the SDL2_mixer one owns the global mixer.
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

// `what` is only the word used in the log line. Callers take an empty result as the sign to stop.
std::string SimpleAudioEngine::resolve(const std::string& file, const char* what) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        ENGINE_LOG_ERROR("audio: %s file not found: \"%s\"", what, file.c_str());
    }
    return path;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (std::string path = resolve(file, "music"); !path.empty()) {
        backend_->preloadMusic(path);
    }
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (std::string path = resolve(file, "music"); !path.empty()) {
        backend_->playMusic(path, loop);
    }
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void SimpleAudioEngine::preloadEffect(const std::string& file) {
    if (std::string path = resolve(file, "effect"); !path.empty()) {
        backend_->preloadEffect(path);
    }
}

unsigned int SimpleAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                           float gain) {
    std::string path = resolve(file, "effect");
    return path.empty() ? 0 : backend_->playEffect(path, loop, pitch, pan, gain);
}

void SimpleAudioEngine::stopEffect(unsigned int handle) {
    // 0 is what a failed playEffect() returns, so callers can hand it back without checking.
    if (handle != 0) {
        backend_->stopEffect(handle);
    }
}

void SimpleAudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void SimpleAudioEngine::unloadEffect(const std::string& file) {
    // No log for a file that is not there: there is nothing loaded to free.
    if (std::string path = FileUtils::getInstance()->fullPathForFilename(file); !path.empty()) {
        // The back-end knows effects by full path, so the name must resolve to the path it was
        // loaded under.
        backend_->unloadEffect(path);
    }
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so setBackend() later hands on the same volume: 1.5 is kept as
    // 1.
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace engine

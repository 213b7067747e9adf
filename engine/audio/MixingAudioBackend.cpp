/*
 * Loads sounds by path and starts them on the mixer, which the sink pulls from. A preload reads
 * and checks the file at once and leaves the decoding to the queue; the first play collects that
 * result, or reads and decodes the file on the spot. Loaded sounds are kept here, effects by path
 * and music as a single track, so that later plays need no decoding. The mixer holds its own
 * shares, so dropping a sound here does not silence it.
 */
#include "audio/MixingAudioBackend.h"

#include "audio/SoundDecoder.h"
#include "audio/SoundFileCheck.h"
#include "base/Log.h"
#include "system/Files.h"

#include <utility>

namespace engine {

MixingAudioBackend::MixingAudioBackend(std::shared_ptr<PcmSink> sink)
    : sink_(std::move(sink)) {}

MixingAudioBackend::~MixingAudioBackend() {
    if (opened_) {
        sink_->close();
    }
}

void MixingAudioBackend::ensureOpen() {
    if (opened_) {
        return;
    }
    // Set whether or not the sink can open, so a sink that fails is not tried again at the next
    // sound; the destructor closes it in either case.
    opened_ = true;
    // A sink that cannot play has said why; the mixer goes on, unheard, so that the game runs the same.
    sink_->open(mixer_);
}

// `kind` is only used in the log line. An empty read counts as a fault and never reaches the
// check.
bool MixingAudioBackend::readCheckedSound(const std::string& path, const char* kind,
                                          std::vector<std::uint8_t>& bytes) {
    bytes = Files::getInstance()->readBytes(path, Files::MAX_SOUND_FILE_BYTES);
    const std::string fault =
        bytes.empty() ? std::string("no bytes read") : SoundFileCheck::fault(bytes.data(), bytes.size());
    if (!fault.empty()) {
        ENGINE_LOG_ERROR("audio: cannot decode %s \"%s\" (%s)", kind, path.c_str(), fault.c_str());
        return false;
    }
    return true;
}

// Taking a sound removes it from the queue, so the caller has to keep it. After a failed preload
// this returns null without reading the file again; the call after that finds the queue empty of
// it and starts afresh.
std::shared_ptr<const DecodedSound> MixingAudioBackend::soundFor(const std::string& path, const char* kind) {
    if (queue_.holds(path)) {
        // Preloaded: its decode may still be under way (a failure is logged where it ends).
        return queue_.take(path);
    }
    std::vector<std::uint8_t> bytes;
    if (!readCheckedSound(path, kind, bytes)) {
        return nullptr;
    }
    std::string fault;
    std::shared_ptr<const DecodedSound> sound = SoundDecoder::decode(bytes.data(), bytes.size(), fault);
    if (!sound) {
        ENGINE_LOG_ERROR("audio: cannot decode %s \"%s\" (%s)", kind, path.c_str(), fault.c_str());
    }
    return sound;
}

// Music ------------------------------------------------------------------------------------------

bool MixingAudioBackend::preloadMusic(const std::string& path) {
    ensureOpen();
    // The queue goes by path alone, so a file waiting there as an effect counts as preloaded here
    // too. True means loaded or on its way: a decode that fails shows only at the play.
    if ((music_ && musicPath_ == path) || queue_.holds(path)) {
        return true;
    }
    std::vector<std::uint8_t> bytes;
    // Read and checked before the old track is dropped, so a bad file leaves the loaded one in
    // place.
    if (!readCheckedSound(path, "music", bytes)) {
        return false;
    }
    // A different track replaces the loaded one; a track that plays goes on until the next play.
    music_.reset();
    musicPath_.clear();
    queue_.decode(path, "music", std::move(bytes));
    return true;
}

bool MixingAudioBackend::playMusic(const std::string& path, bool loop) {
    ensureOpen();
    // Playing the loaded track again reuses its samples and starts it from the beginning.
    if (!music_ || musicPath_ != path) {
        // This may wait for a decode; the mixer goes on with the old track meanwhile.
        music_ = soundFor(path, "music");
        musicPath_ = music_ ? path : std::string();
    }
    if (!music_) {
        // The old track is stopped even though the new one failed, so it does not play on in its
        // place.
        mixer_.stopMusic();
        return false;
    }
    mixer_.playMusic(music_, loop);
    return true;
}

void MixingAudioBackend::stopMusic(bool releaseData) {
    mixer_.stopMusic();
    // Without `releaseData` the samples stay, and the next play of this path starts without
    // decoding.
    if (releaseData) {
        music_.reset();
        musicPath_.clear();
    }
}

void MixingAudioBackend::pauseMusic() {
    mixer_.pauseMusic();
}

void MixingAudioBackend::resumeMusic() {
    mixer_.resumeMusic();
}

bool MixingAudioBackend::isMusicPlaying() const {
    return mixer_.isMusicPlaying();
}

void MixingAudioBackend::setMusicVolume(float volume) {
    mixer_.setMusicVolume(volume);
}

// Effects ----------------------------------------------------------------------------------------

bool MixingAudioBackend::preloadEffect(const std::string& path) {
    ensureOpen();
    if (effects_.count(path) != 0 || queue_.holds(path)) {
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!readCheckedSound(path, "effect", bytes)) {
        return false;
    }
    queue_.decode(path, "effect", std::move(bytes));
    return true;
}

unsigned int MixingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                            float gain) {
    ensureOpen();
    auto it = effects_.find(path);
    if (it == effects_.end()) {
        std::shared_ptr<const DecodedSound> sound = soundFor(path, "effect");
        // Nothing is stored for a failure, so the next play of this path tries the file again.
        if (!sound) {
            return 0;
        }
        it = effects_.emplace(path, std::move(sound)).first;
    }
    const unsigned int handle = nextHandle_;
    // Handles run on past the unsigned range without ever being 0.
    nextHandle_ = nextHandle_ == ~0u ? 1 : nextHandle_ + 1;
    // The mixer shares the stored samples, so several plays of one effect use a single copy.
    mixer_.playEffect(handle, it->second, loop, pitch, pan, gain);
    return handle;
}

void MixingAudioBackend::stopEffect(unsigned int handle) {
    mixer_.stopEffect(handle);
}

void MixingAudioBackend::stopAllEffects() {
    mixer_.stopAllEffects();
}

void MixingAudioBackend::unloadEffect(const std::string& path) {
    if (queue_.holds(path)) {
        // Not played yet, so nothing plays it.
        queue_.take(path);
        return;
    }
    if (auto it = effects_.find(path); it != effects_.end()) {
        // Erasing the entry alone would not be enough: plays in the mixer hold shares of the
        // sound, and would go on and keep its samples in memory. The stop needs the pointer, so it
        // comes before the erase.
        mixer_.stopEffectsOf(it->second.get());
        effects_.erase(it);
    }
}

bool MixingAudioBackend::isEffectPlaying(unsigned int handle) const {
    return mixer_.isEffectPlaying(handle);
}

void MixingAudioBackend::setEffectsVolume(float volume) {
    mixer_.setEffectsVolume(volume);
}

} // namespace engine

/*
 * Each call that would change the sound appends one entry through record(), fills in the arguments
 * it carries and then, where it affects what is sounding, updates the music fields or the playing_
 * map. The queries read only those fields and leave no entry. The list and the state are separate,
 * so clearing the calls does not stop anything that counts as playing.
 */
#include "audio/RecordingAudioBackend.h"

#include "base/Log.h"

#include <iterator>

namespace engine {

namespace {

// The switch has no default case; the "?" at the end is reached only by a value outside the enum.
const char* kindName(RecordingAudioBackend::Call::Kind kind) {
    using Kind = RecordingAudioBackend::Call::Kind;
    switch (kind) {
    case Kind::PreloadMusic:
        return "preloadMusic";
    case Kind::PlayMusic:
        return "playMusic";
    case Kind::StopMusic:
        return "stopMusic";
    case Kind::PauseMusic:
        return "pauseMusic";
    case Kind::ResumeMusic:
        return "resumeMusic";
    case Kind::SetMusicVolume:
        return "setMusicVolume";
    case Kind::PreloadEffect:
        return "preloadEffect";
    case Kind::PlayEffect:
        return "playEffect";
    case Kind::StopEffect:
        return "stopEffect";
    case Kind::StopAllEffects:
        return "stopAllEffects";
    case Kind::UnloadEffect:
        return "unloadEffect";
    case Kind::SetEffectsVolume:
        return "setEffectsVolume";
    }
    return "?";
}

const char* yesNo(bool value) {
    return value ? "true" : "false";
}

// The size check comes first because the unsigned subtraction would wrap for a tail longer than
// the text. An empty tail matches every text, so callsOf() without a name returns all calls of the
// kind.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string RecordingAudioBackend::Call::describe() const {
    std::string line = kindName(kind);
    switch (kind) {
    case Kind::PlayMusic:
        return line + " " + path + " loop=" + yesNo(loop);
    case Kind::StopMusic:
        return line + " release=" + yesNo(releaseData);
    case Kind::PlayEffect:
        // %g keeps six significant digits and drops trailing zeros, so 1.0f prints as 1 and 0.1f
        // as 0.1, although the float is not exactly 0.1.
        return line + stringf(" %s loop=%s pitch=%g pan=%g gain=%g -> %u", path.c_str(), yesNo(loop),
                              static_cast<double>(pitch), static_cast<double>(pan), static_cast<double>(gain),
                              handle);
    case Kind::StopEffect:
        return line + stringf(" %u", handle);
    case Kind::SetMusicVolume:
    case Kind::SetEffectsVolume:
        return line + stringf(" %g", static_cast<double>(volume));
    case Kind::PreloadMusic:
    case Kind::PreloadEffect:
    case Kind::UnloadEffect:
        return line + " " + path;
    case Kind::PauseMusic:
    case Kind::ResumeMusic:
    case Kind::StopAllEffects:
        break;
    }
    return line;
}

// The reference points into calls_, so it holds only until the next record() or clearCalls().
// Callers fill in their fields at once; those they leave alone keep the defaults of Call.
RecordingAudioBackend::Call& RecordingAudioBackend::record(Call::Kind kind, const std::string& path) {
    Call call;
    call.kind = kind;
    call.path = path;
    calls_.push_back(std::move(call));
    return calls_.back();
}

std::vector<std::string> RecordingAudioBackend::describeCalls() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const Call& call : calls_) {
        lines.push_back(call.describe());
    }
    return lines;
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::callsOf(Call::Kind kind,
                                                                        const std::string& name) const {
    std::vector<Call> found;
    // The match is on plain text: "button.ogg" finds "/a/button.ogg" and also "/a/big_button.ogg".
    // The results are copies and outlive clearCalls().
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const Call& call) { return call.kind == kind && endsWith(call.path, name); });
    return found;
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    record(Call::Kind::PreloadMusic, path);
    // Preloading the current track leaves it playing or paused; another path takes its place, so
    // nothing plays afterwards.
    if (path != music_) {
        music_ = path;
        musicPlaying_ = false;
        musicPaused_ = false;
    }
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record(Call::Kind::PlayMusic, path).loop = loop;
    music_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record(Call::Kind::StopMusic).releaseData = releaseData;
    musicPlaying_ = false;
    musicPaused_ = false;
    // Without a release the path stays, so musicPath() still names the stopped track.
    if (releaseData) {
        music_.clear();
    }
}

void RecordingAudioBackend::pauseMusic() {
    record(Call::Kind::PauseMusic);
    // A pause takes hold only while a track plays; with none, isMusicPaused() stays false.
    musicPaused_ = musicPlaying_;
}

void RecordingAudioBackend::resumeMusic() {
    record(Call::Kind::ResumeMusic);
    musicPaused_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    // The volume lives only in the recorded call, exactly as passed; no state here depends on it.
    record(Call::Kind::SetMusicVolume).volume = volume;
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    record(Call::Kind::PreloadEffect, path);
    return true;
}

unsigned int RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                               float gain) {
    Call& call = record(Call::Kind::PlayEffect, path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Handles count up from 1 and are not reused after a stop, so an old handle does not match a
    // later play.
    call.handle = nextHandle_++;
    playing_.emplace(call.handle, path);
    return call.handle;
}

void RecordingAudioBackend::stopEffect(unsigned int handle) {
    // The call is recorded even for an unknown handle, for which the erase does nothing.
    record(Call::Kind::StopEffect).handle = handle;
    playing_.erase(handle);
}

void RecordingAudioBackend::stopAllEffects() {
    record(Call::Kind::StopAllEffects);
    playing_.clear();
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record(Call::Kind::UnloadEffect, path);
    // Paths must be equal in full here, unlike in callsOf(). If handles 1 and 3 play "/a/x.ogg"
    // and 2 plays "/a/y.ogg", unloading the first path leaves only 2.
    std::erase_if(playing_, [&](const auto& entry) { return entry.second == path; });
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(Call::Kind::SetEffectsVolume).volume = volume;
}

} // namespace engine

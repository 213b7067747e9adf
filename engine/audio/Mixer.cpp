/*
 * Sums the music and the effect plays into a float buffer and turns that into 16-bit output, one
 * buffer for each `render` call. The control methods only edit the table of plays under the mutex,
 * so a change is heard from the next buffer on. Each play carries its own read position, which
 * moves on only while the play is mixed, and it shares ownership of its sound, so the samples stay
 * alive as long as the play does.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampUnit(float value) {
    // Written so that NaN lands on 0.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

// `sound` must not be null. A NaN pitch fails the comparison and becomes MIN_PITCH; a NaN pan
// becomes -1 in the same way.
Mixer::Play Mixer::makePlay(std::shared_ptr<const DecodedSound> sound, bool loop, float pitch, float pan) {
    Play play;
    pitch = pitch > MIN_PITCH ? std::min(pitch, MAX_PITCH) : MIN_PITCH;
    // A 22050 Hz sound at pitch 1 moves 0.5 of its frames for each output frame, and at pitch 2 a
    // whole one. The rate is read before `sound` is moved from.
    play.step = static_cast<double>(sound->rate) / FORMAT.rate * pitch;
    play.sound = std::move(sound);
    play.loop = loop;
    pan = pan > -1.0f ? std::min(pan, 1.0f) : -1.0f;
    // Panning only turns the far side down: 0 leaves both sides at 1, while 0.5 gives 0.5 on the
    // left and 1 on the right.
    play.left = std::min(1.0f, 1.0f - pan);
    play.right = std::min(1.0f, 1.0f + pan);
    return play;
}

// The sound needs at least one frame and one channel, because samples are read before the position
// is checked against the length.
bool Mixer::mixPlay(Play& play, float volume, float* mix, std::size_t frames) {
    const DecodedSound& sound = *play.sound;
    const std::size_t length = sound.frames();
    const std::int16_t* samples = sound.samples.data();
    const unsigned channels = sound.channels;
    const float left = volume * play.left / 32768.0f;
    const float right = volume * play.right / 32768.0f;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Position 2.75 blends frames 2 and 3 with a fraction of 0.75: samples of 100 and 200 give
        // 175.
        const auto at = static_cast<std::size_t>(play.position);
        const auto fraction = static_cast<float>(play.position - static_cast<double>(at));
        // After the last sample comes the first again for a loop; a play that ends holds its last.
        const std::size_t next = at + 1 < length ? at + 1 : (play.loop ? 0 : at);
        const std::int16_t* now = samples + at * channels;
        const std::int16_t* then = samples + next * channels;
        const auto blend = [&](unsigned channel) {
            const float a = now[channel];
            return a + (static_cast<float>(then[channel]) - a) * fraction;
        };
        // A mono sound feeds both sides; channels past the second are not used.
        const float first = blend(0);
        const float second = channels > 1 ? blend(1) : first;
        mix[frame * 2] += first * left;
        mix[frame * 2 + 1] += second * right;
        play.position += play.step;
        if (play.position >= static_cast<double>(length)) {
            if (!play.loop) {
                return false;
            }
            // The remainder is kept so that the loop does not drift: with 100 frames, 103.5
            // becomes 3.5. It also holds when one step is longer than the whole sound.
            play.position = std::fmod(play.position, static_cast<double>(length));
        }
    }
    return true;
}

void Mixer::render(std::int16_t* out, std::size_t frames) {
    const std::size_t samples = frames * FORMAT.channels;
    std::lock_guard lock(mutex_);
    mix_.assign(samples, 0.0f);
    // The paused check comes before `mixPlay`, so a paused track keeps its position and resumes
    // from there.
    if (music_ && !musicPaused_ && !mixPlay(*music_, musicVolume_ * music_->gain, mix_.data(), frames)) {
        music_.reset();
    }
    // The predicate does the mixing as well as the test. `remove_if` calls it exactly once for
    // each play, so each one advances by a single buffer.
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [&](Play& play) {
                                      return !mixPlay(play, effectsVolume_ * play.gain, mix_.data(), frames);
                                  }),
                   effects_.end());
    for (std::size_t i = 0; i < samples; ++i) {
        // Clamped before the cast, since a sum of 1.0 scales to 32768, one more than 16 bits can
        // hold.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i] * 32768.0f, -32768.0f, 32767.0f)));
    }
}

void Mixer::playMusic(std::shared_ptr<const DecodedSound> sound, bool loop) {
    Play play = makePlay(std::move(sound), loop, 1.0f, 0.0f);
    std::lock_guard lock(mutex_);
    music_ = std::move(play);
    musicPaused_ = false;
}

void Mixer::stopMusic() {
    // The play is swapped out and destroyed after the lock is released, so if it holds the last
    // share of the sound, freeing the samples does not keep `render` waiting.
    std::optional<Play> stopped;
    {
        std::lock_guard lock(mutex_);
        stopped.swap(music_);
        musicPaused_ = false;
    }
}

void Mixer::pauseMusic() {
    std::lock_guard lock(mutex_);
    // With no track there is nothing to pause, and the flag stays false.
    musicPaused_ = music_.has_value();
}

void Mixer::resumeMusic() {
    std::lock_guard lock(mutex_);
    musicPaused_ = false;
}

bool Mixer::isMusicPlaying() const {
    std::lock_guard lock(mutex_);
    return music_ && !musicPaused_;
}

void Mixer::setMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = clampUnit(volume);
}

void Mixer::playEffect(unsigned int handle, std::shared_ptr<const DecodedSound> sound, bool loop, float pitch,
                       float pan, float gain) {
    Play play = makePlay(std::move(sound), loop, pitch, pan);
    play.handle = handle;
    play.gain = clampUnit(gain);
    std::lock_guard lock(mutex_);
    play.order = nextOrder_++;
    if (effects_.size() >= MAX_EFFECTS) {
        // Replacing in place means the vector is not in order of age, so the oldest is found by
        // `order`. Its handle then matches no play, and stopping it does nothing.
        auto oldest = std::min_element(effects_.begin(), effects_.end(),
                                       [](const Play& a, const Play& b) { return a.order < b.order; });
        *oldest = std::move(play);
        return;
    }
    effects_.push_back(std::move(play));
}

void Mixer::stopEffect(unsigned int handle) {
    std::lock_guard lock(mutex_);
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [&](const Play& play) { return play.handle == handle; }),
                   effects_.end());
}

void Mixer::stopAllEffects() {
    std::lock_guard lock(mutex_);
    effects_.clear();
}

void Mixer::stopEffectsOf(const DecodedSound* sound) {
    std::lock_guard lock(mutex_);
    // Matched by the sound object, not by its content: a second decode of the same file counts as
    // another sound.
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [&](const Play& play) { return play.sound.get() == sound; }),
                   effects_.end());
}

bool Mixer::isEffectPlaying(unsigned int handle) const {
    std::lock_guard lock(mutex_);
    return std::any_of(effects_.begin(), effects_.end(),
                       [&](const Play& play) { return play.handle == handle; });
}

void Mixer::setEffectsVolume(float volume) {
    std::lock_guard lock(mutex_);
    effectsVolume_ = clampUnit(volume);
}

} // namespace engine

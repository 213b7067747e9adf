// Mixer: the engine's sound: one music track and up to MAX_EFFECTS effect plays, mixed into signed
// 16-bit stereo at 44100 samples a second for whatever speaker pulls it (PcmSink). Each play is resampled
// from its sound's rate (times its pitch) by linear interpolation, scaled by its volume and panned; the sum
// is clipped.
//
// Threads: the main thread starts, changes and stops plays; the speaker's thread calls `render`. They meet
// only in the play table below, which one mutex guards: every public function takes it for the few
// microseconds it needs, and the sounds a play reads are immutable (DecodedSound, shared). Nothing else
// of the engine is read on the speaker's thread. A play that ends is taken out of the table by `render`.
// Uses: DecodedSound, PcmSource, the C++ standard library.
#pragma once

#include "audio/DecodedSound.h"
#include "audio/PcmSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

class Mixer : public PcmSource {
public:
    static constexpr PcmFormat FORMAT{44100, 2};
    // More effects at once than a child can tell apart; a play beyond them takes the place of the oldest.
    static constexpr std::size_t MAX_EFFECTS = 32;
    // The pitch is applied within these bounds.
    static constexpr float MIN_PITCH = 0.25f;
    static constexpr float MAX_PITCH = 4.0f;

    PcmFormat format() const override { return FORMAT; }
    void render(std::int16_t* out, std::size_t frames) override;

    // Replaces whatever track plays, from its start.
    void playMusic(std::shared_ptr<const DecodedSound> sound, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // True while a track plays and is not paused (a track played once ends by itself).
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);

    // `handle` is the caller's name for the play (non-zero). `pan` runs from -1 (left) to 1 (right).
    void playEffect(unsigned int handle, std::shared_ptr<const DecodedSound> sound, bool loop, float pitch,
                    float pan, float gain);
    void stopEffect(unsigned int handle);
    void stopAllEffects();
    // Stops every play of `sound`.
    void stopEffectsOf(const DecodedSound* sound);
    bool isEffectPlaying(unsigned int handle) const;
    // Applies to the effects that play and those to come.
    void setEffectsVolume(float volume);

private:
    struct Play {
        std::shared_ptr<const DecodedSound> sound;
        double position = 0.0; // in frames of the sound
        double step = 1.0;     // frames of the sound a frame of output
        bool loop = false;
        float left = 1.0f; // the pan's share of each side
        float right = 1.0f;
        float gain = 1.0f;
        unsigned int handle = 0;
        std::uint64_t order = 0; // when it started, to find the oldest
    };

    static Play makePlay(std::shared_ptr<const DecodedSound> sound, bool loop, float pitch, float pan);
    // Adds `frames` frames of `play` times `volume` into `mix`; false when the play has ended.
    static bool mixPlay(Play& play, float volume, float* mix, std::size_t frames);

    mutable std::mutex mutex_;
    std::optional<Play> music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    std::vector<Play> effects_;
    float effectsVolume_ = 1.0f;
    std::uint64_t nextOrder_ = 0;
    // The speaker thread's sum before clipping; only `render` touches it.
    std::vector<float> mix_;
};

} // namespace engine

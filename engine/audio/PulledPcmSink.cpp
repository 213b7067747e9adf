/*
 * Passes each pull on to the source that is open, with one mutex held around every use of the
 * source pointer, so opening, closing and pulling never overlap.
 */
#include "audio/PulledPcmSink.h"

#include "audio/Mixer.h"

#include <algorithm>

namespace engine {

bool PulledPcmSink::open(PcmSource& source) {
    std::lock_guard lock(mutex_);
    source_ = &source;
    return true;
}

void PulledPcmSink::close() {
    std::lock_guard lock(mutex_);
    source_ = nullptr;
}

PcmFormat PulledPcmSink::format() const {
    std::lock_guard lock(mutex_);
    return source_ ? source_->format() : Mixer::FORMAT;
}

bool PulledPcmSink::pull(std::int16_t* out, std::size_t frames) {
    // Held for the pull, so that `close` waits for one under way.
    std::lock_guard lock(mutex_);
    if (!source_) {
        // The fill counts samples, not frames: with two channels, 256 frames clear 512 values.
        std::fill(out, out + frames * static_cast<std::size_t>(Mixer::FORMAT.channels), std::int16_t{0});
        return false;
    }
    source_->render(out, frames);
    return true;
}

} // namespace engine

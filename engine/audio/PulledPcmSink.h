// PulledPcmSink: a speaker that plays nothing itself: whoever holds it pulls the PCM, on any thread and at
// its own pace: the Android host's audio thread (through a native call) and tests, which pull a known
// number of frames and look at them. Before `open` and after `close`, a pull is silence.
#pragma once

#include "audio/PcmSink.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

class PulledPcmSink : public PcmSink {
public:
    bool open(PcmSource& source) override;
    void close() override;

    // The format pulls come in (the mixer's, whether or not it is open yet).
    PcmFormat format() const;
    // Fills `frames` frames of `out` (frames × format().channels samples); true when they came from an
    // open source, false when they are silence.
    bool pull(std::int16_t* out, std::size_t frames);

private:
    mutable std::mutex mutex_;
    PcmSource* source_ = nullptr;
};

} // namespace engine

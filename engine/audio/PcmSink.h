// PcmSink: the one thing a host supplies for sound: a speaker that pulls PCM from a source (the audio
// device on the desktop, the Java host's AudioTrack on Android, a test that pulls by hand). The audio
// back-end opens it once, on first use, and closes it before the source goes away; after `close` returns
// the sink never calls the source again.
#pragma once

#include "audio/PcmSource.h"

namespace engine {

class PcmSink {
public:
    virtual ~PcmSink() = default;
    // Starts pulling from `source` in `source.format()`; false (logged by the sink) when the sink cannot
    // play at all. Sounds then still play, to nobody.
    virtual bool open(PcmSource& source) = 0;
    // Stops pulling; waits for a pull under way to end.
    virtual void close() = 0;
};

} // namespace engine

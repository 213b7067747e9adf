// HostNatives: what the host's calls into the engine reach. The host's entry points (the JNI ones on
// Android) call these on the host's own thread, so a handler must not touch the scene or the game's state
// there: it hands its work to the main thread (Scheduler::runOnMainThread).
#pragma once

#include <functional>
#include <string>

namespace engine {

class HostNatives {
public:
    using VideoCompleteHandler = std::function<void(int result, const std::string& name)>;

    // Replaces the handler; an empty one removes it. Safe from any thread.
    static void setVideoCompleteHandler(VideoCompleteHandler handler);
    // The host finished a rewarded video: result 0 means watched to the end. Runs the handler on the
    // calling thread; without a handler the result is logged and dropped.
    static void videoComplete(int result, const std::string& name);
};

} // namespace engine

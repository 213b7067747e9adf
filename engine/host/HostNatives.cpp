/*
 * Holds one process-wide video handler behind a mutex, so that one thread can set it while another
 * reports a finished video.
 */
#include "host/HostNatives.h"

#include "base/Log.h"

#include <mutex>

namespace engine {

namespace {

struct VideoCompleteSlot {
    std::mutex mutex;
    HostNatives::VideoCompleteHandler handler;
};

VideoCompleteSlot& videoCompleteSlot() {
    // Built on first use; C++ makes this initialisation thread-safe, so either function may come
    // first.
    static VideoCompleteSlot slot;
    return slot;
}

} // namespace

void HostNatives::setVideoCompleteHandler(VideoCompleteHandler handler) {
    VideoCompleteSlot& slot = videoCompleteSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.handler = std::move(handler);
}

void HostNatives::videoComplete(int result, const std::string& name) {
    VideoCompleteSlot& slot = videoCompleteSlot();
    VideoCompleteHandler handler;
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        // The copy stays valid if another thread replaces the stored handler meanwhile, so a
        // handler just removed can still receive a call already under way.
        handler = slot.handler;
    }
    // Called outside the lock, so that the handler may replace itself.
    if (!handler) {
        ENGINE_LOG_INFO("video '%s' completed with result %d, but nothing waits for it", name.c_str(),
                        result);
        return;
    }
    handler(result, name);
}

} // namespace engine

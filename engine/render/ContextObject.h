// ContextObject: a GL object of the engine (a texture, a render target's framebuffer, a program) that can
// be made again when the GL context it lived in is gone. Android takes the context away while the app is
// in the background; the host then gets a new one with none of the old objects in it. Every live object
// is listed here (main thread only), so that the host can have each one keep what it can before the loss
// and make itself again on the new context afterwards: textures first (from their picture file or a copy
// of their pixels), then the framebuffers on them, then the programs from their sources.
// Depends on: render/ (the installed device).
#pragma once

#include <cstddef>

namespace engine {

class ContextObject {
public:
    // What an object needs before it can be rebuilt; objects are rebuilt in this order.
    enum class Kind : int {
        Texture = 0,     // needs nothing
        Framebuffer = 1, // draws into a texture
        Program = 2,     // needs nothing, but is rebuilt last so that its failure names the cause last
    };

    // While the old context is still current: objects whose content is drawn on the device (render
    // targets) read it back into memory.
    static void keepContentOfAll();
    // On the new context, with the device restarted on it: every object makes itself again. Ids of the
    // old context are dropped, never deleted (a new object may have the same id).
    static void rebuildAll();
    static std::size_t liveCount();

    ContextObject(const ContextObject&) = delete;
    ContextObject& operator=(const ContextObject&) = delete;

protected:
    explicit ContextObject(Kind kind);
    virtual ~ContextObject();

    virtual void keepContent() {}
    virtual void rebuild() = 0;

private:
    Kind kind_;
};

} // namespace engine

// HeadlessGLContext: an OpenGL ES 2.0 context on Mesa that needs no display. It uses EGL's surfaceless
// platform and draws into an offscreen framebuffer (RGBA 8888 colour, 24-bit depth, 8-bit stencil) that
// stands in for the window. Tests, benchmarks, the layout previewer and `vantrel --headless` draw
// through it; the engine never sees it, only the context it makes current. Made on a surface instead, it
// draws into an offscreen EGL surface as framebuffer 0, as a context a window system made would (the JVM
// tests stand in for Android's surface view with it). Uses EGL, GLES 2 and the engine's log.
#pragma once

namespace desktop {

class HeadlessGLContext {
public:
    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Creates the context, makes it current and builds the offscreen framebuffer of the given size in
    // pixels. False (with one log line naming the failing step) when no GLES 2 context can be made.
    bool create(int width, int height);
    // The same context current on an offscreen EGL surface of the given size, with no framebuffer of
    // its own: framebuffer 0 is the surface.
    bool createOnSurface(int width, int height);
    // Rebuilds the offscreen framebuffer at another size; the context stays.
    bool resize(int width, int height);
    void destroy();
    bool isCreated() const { return context_ != nullptr; }
    // Makes this context current again (after another context was used on this thread).
    bool makeCurrent();
    // Ends a frame as a window's swap would: the frame's work is sent to the driver, and the call waits
    // until the frame before it is drawn, so one frame is drawn while the next is built. Without this
    // nothing ever swaps, and the driver keeps every buffer the frames upload alive, without end.
    void endFrame();

    // The framebuffer object that takes the place of the window's framebuffer.
    unsigned int getFramebuffer() const { return framebuffer_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    bool createContext(bool onSurface, int width, int height);
    bool createFramebuffer(int width, int height);
    void destroyFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    // The fence at the end of the last frame; null before the first frame or without fences.
    void* frameFence_ = nullptr;
    bool fences_ = false;
    void* surface_ = nullptr;
    unsigned int framebuffer_ = 0;
    unsigned int colorBuffer_ = 0;
    unsigned int depthStencilBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace desktop

/*
 * Gives GL a place to draw without a display server, through EGL's surfaceless platform. Both ways
 * of creating share createContext: create() then adds a framebuffer object as the drawing target,
 * while createOnSurface() draws into a pbuffer. Drawing is followed by endFrame, which limits how
 * far the driver may fall behind. A failed step inside creation undoes the earlier ones through
 * destroy(), which can work on a half-built state and also runs before a new creation.
 */
#include "HeadlessGLContext.h"

#include "base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace desktop {

namespace {

// The function belongs to an EGL extension, so it is looked up at run time instead of being
// linked.
EGLDisplay openSurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        ENGINE_LOG_ERROR("headless GL: EGL has no eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

HeadlessGLContext::~HeadlessGLContext() {
    destroy();
}

bool HeadlessGLContext::create(int width, int height) {
    // On failure createContext has already cleaned up after itself, so there is nothing to destroy
    // here.
    if (!createContext(false, width, height)) {
        return false;
    }
    // 3. The framebuffer that stands in for the window.
    if (!createFramebuffer(width, height)) {
        // The context exists by now, so a failed framebuffer has to take it down too; otherwise a
        // failed create() would leave it behind.
        destroy();
        return false;
    }
    ENGINE_LOG_INFO("headless GL: %s, %s, %dx%d", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)), width, height);
    return true;
}

bool HeadlessGLContext::createOnSurface(int width, int height) {
    if (!createContext(true, width, height)) {
        return false;
    }
    // No framebuffer object is made on this path, so the size and the viewport, which
    // createFramebuffer sets otherwise, are set here.
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    ENGINE_LOG_INFO("headless GL on a surface: %s, %dx%d",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), width, height);
    return true;
}

bool HeadlessGLContext::createContext(bool onSurface, int width, int height) {
    // Releases what an earlier creation left, so that creating twice does not leak a context. It
    // also clears surface_, which the surfaceless path later passes on as "no surface".
    destroy();
    // 1. The display of the surfaceless platform: no X, no Wayland, no DRM device needed.
    EGLDisplay display = openSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        ENGINE_LOG_ERROR("headless GL: no surfaceless EGL display");
        return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        ENGINE_LOG_ERROR("headless GL: eglInitialize failed (0x%x)", eglGetError());
        return false;
    }
    // Kept from here on because destroy() needs it to release what the next steps make.
    display_ = display;
    // Fences are core in EGL 1.5; before it, frames end with glFinish.
    fences_ = major > 1 || (major == 1 && minor >= 5);
    // 2. A GLES 2 context without a surface; it draws only into framebuffer objects.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        ENGINE_LOG_ERROR("headless GL: eglBindAPI(GLES) failed (0x%x)", eglGetError());
        destroy();
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    // A surface takes the depth and stencil of its config, as a window's does.
    const EGLint surfaceConfigAttributes[] = {EGL_RENDERABLE_TYPE,
                                              EGL_OPENGL_ES2_BIT,
                                              EGL_SURFACE_TYPE,
                                              EGL_PBUFFER_BIT,
                                              EGL_RED_SIZE,
                                              8,
                                              EGL_GREEN_SIZE,
                                              8,
                                              EGL_BLUE_SIZE,
                                              8,
                                              EGL_ALPHA_SIZE,
                                              8,
                                              EGL_DEPTH_SIZE,
                                              24,
                                              EGL_STENCIL_SIZE,
                                              8,
                                              EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, onSurface ? surfaceConfigAttributes : configAttributes, &config, 1,
                    &configCount);
    // A missing config is an error only for a surface. The plain list names no surface type, for
    // which EGL assumes window support, so a platform without windows may match nothing; the
    // context is then created without a config.
    if (onSurface && configCount < 1) {
        ENGINE_LOG_ERROR("headless GL: no EGL config for an RGBA 8888 surface with depth and stencil");
        destroy();
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        ENGINE_LOG_ERROR("headless GL: eglCreateContext failed (0x%x)", eglGetError());
        destroy();
        return false;
    }
    context_ = context;
    if (onSurface) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            ENGINE_LOG_ERROR("headless GL: eglCreatePbufferSurface(%dx%d) failed (0x%x)", width, height,
                             eglGetError());
            destroy();
            return false;
        }
        surface_ = surface;
    }
    // Without a pbuffer surface_ is null, which is EGL_NO_SURFACE: the context becomes current
    // with no default framebuffer to draw into.
    if (!eglMakeCurrent(display, surface_, surface_, context)) {
        ENGINE_LOG_ERROR("headless GL: eglMakeCurrent failed (0x%x)", eglGetError());
        destroy();
        return false;
    }
    return true;
}

bool HeadlessGLContext::resize(int width, int height) {
    if (!ENGINE_ASSERT(context_, "headless GL context not created")) {
        return false;
    }
    // The old buffers go first, so a failed resize leaves the context alive but without a
    // framebuffer, and with a size of 0 x 0. The GL calls act on the current context, so this one
    // must be current.
    destroyFramebuffer();
    return createFramebuffer(width, height);
}

bool HeadlessGLContext::makeCurrent() {
    if (!ENGINE_ASSERT(context_, "headless GL context not created")) {
        return false;
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        ENGINE_LOG_ERROR("headless GL: eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

void HeadlessGLContext::endFrame() {
    if (!context_) {
        return;
    }
    // Without fences the wait covers this very frame, so the processor and the driver do not
    // overlap.
    if (!fences_) {
        glFinish();
        return;
    }
    // The fence is created after the frame's commands and flushes them; the previous frame's fence is
    // then waited for, which leaves at most two frames with the driver.
    EGLSync fence = eglCreateSync(display_, EGL_SYNC_FENCE, nullptr);
    // The first frame finds no older fence and does not wait. Frame 2 waits for the fence of frame
    // 1, frame 3 for that of frame 2, and so on.
    if (frameFence_) {
        eglClientWaitSync(display_, frameFence_, EGL_SYNC_FLUSH_COMMANDS_BIT, EGL_FOREVER);
        eglDestroySync(display_, frameFence_);
    }
    frameFence_ = fence;
    // With no fence to wait for in the next call, this frame is finished at once. frameFence_ is
    // then null, so the next call skips its wait.
    if (fence == EGL_NO_SYNC) {
        glFinish();
    }
}

void HeadlessGLContext::destroy() {
    if (context_) {
        // The fence and the GL objects are released while the context still exists.
        if (frameFence_) {
            eglDestroySync(display_, frameFence_);
            frameFence_ = nullptr;
        }
        destroyFramebuffer();
        // EGL puts off destroying a context or surface that is current, so both are let go first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = nullptr;
    }
    if (surface_) {
        eglDestroySurface(display_, surface_);
        surface_ = nullptr;
    }
    // The display stays initialised: every context of the process shares it, and terminating it would
    // end the others too.
    display_ = nullptr;
}

bool HeadlessGLContext::createFramebuffer(int width, int height) {
    // Checked before any GL object is made, so this return has nothing to undo.
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("headless GL: framebuffer size %dx%d is not positive", width, height);
        return false;
    }
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    // Core GLES 2 offers colour renderbuffers of at most 16 bits per pixel; eight bits per channel
    // need this extension format.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glGenRenderbuffers(1, &depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    // GLES 2 has no joint depth and stencil attachment point, so the one packed buffer is attached
    // twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    // A driver may turn down a combination of formats, which shows up only here. The cleanup below
    // then deletes all three objects.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOG_ERROR("headless GL: offscreen framebuffer incomplete (0x%x)", status);
        destroyFramebuffer();
        return false;
    }
    width_ = width;
    height_ = height;
    // A context first made current without a surface has no window size to take its viewport from,
    // so it is set by hand.
    glViewport(0, 0, width, height);
    return true;
}

void HeadlessGLContext::destroyFramebuffer() {
    // Each object is tested on its own and its name is zeroed, so a partly built set can be
    // cleared and a repeated call deletes nothing twice.
    if (framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    if (colorBuffer_) {
        glDeleteRenderbuffers(1, &colorBuffer_);
        colorBuffer_ = 0;
    }
    if (depthStencilBuffer_) {
        glDeleteRenderbuffers(1, &depthStencilBuffer_);
        depthStencilBuffer_ = 0;
    }
    width_ = 0;
    height_ = 0;
}

} // namespace desktop

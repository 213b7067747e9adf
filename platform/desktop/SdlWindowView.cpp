/*
 * Opens an SDL window with a GLES 2 context and keeps the engine's view in step with it. Creation
 * starts SDL video, turns down a driver without a screen, sets the GL attributes, places the
 * window and makes the context, in that order. After a resize or a fullscreen change,
 * updateFrameSize notes the window's place, works out the zoom and letterboxes the frame into the
 * drawable. The place kept for a later run is windowed_, which stands still while the window is
 * fullscreen or maximised. Teardown runs in end(), which the destructor calls too.
 */
#include "SdlWindowView.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "render/Bitmap.h"
#include "system/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace desktop {

namespace {

// The smallest window, in window points: a third of the design size, the game's aspect kept.
constexpr int kMinimumWidth = 240;
constexpr int kMinimumHeight = 400;

// The screens SDL knows, the primary one first, with the part of each that windows may cover.
std::vector<ScreenArea> screens() {
    std::vector<ScreenArea> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable{};
        // Where SDL cannot tell the usable part, the full bounds serve. A screen for which both
        // calls fail is left out, so the list can be empty.
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0 && SDL_GetDisplayBounds(i, &usable) != 0) {
            continue;
        }
        const char* name = SDL_GetDisplayName(i);
        // An unnamed screen goes by its index, such as "1". WindowPlacer::restore finds the screen
        // by position and not by this name, so a changed name does not lose the window's place.
        areas.push_back({name ? name : std::to_string(i), usable.x, usable.y, usable.w, usable.h});
    }
    return areas;
}

// Where the window opens: where it was, or a first place on the primary screen.
WindowPlacement choosePlacement(const std::optional<WindowPlacement>& saved, const engine::Size& asked) {
    const std::vector<ScreenArea> areas = screens();
    if (saved) {
        if (std::optional<WindowPlacement> restored = WindowPlacer::restore(*saved, areas, asked)) {
            return *restored;
        }
        ENGINE_LOG_INFO("window: the screen it was on last time (\"%s\") is gone; placed anew",
                        saved->screen.c_str());
    }
    // With no screen to measure, the asked size is taken as it is, SDL centres the window, and the
    // screen name stays empty.
    if (areas.empty()) {
        WindowPlacement placement;
        placement.x = SDL_WINDOWPOS_CENTERED;
        placement.y = SDL_WINDOWPOS_CENTERED;
        placement.width = static_cast<int>(asked.width);
        placement.height = static_cast<int>(asked.height);
        return placement;
    }
    return WindowPlacer::first(areas.front(), asked);
}

} // namespace

std::unique_ptr<SdlWindowView> SdlWindowView::create(const std::string& title, const engine::Rect& rect,
                                                     const std::optional<WindowPlacement>& saved) {
    // SDL counts the starts of a subsystem, so the quit in end() gives back this start without
    // stopping video for another user of it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOG_ERROR("window: SDL video cannot start (%s); without a display run with --headless",
                         SDL_GetError());
        return nullptr;
    }
    // SDL falls back to a driver without a screen when there is no display; a window must be seen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A driver without a screen is accepted when SDL_VIDEODRIVER names it: with "dummy" set there,
    // "dummy" passes, but with the variable unset it ends here.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(chosen && std::strcmp(chosen, driver) == 0)) {
        ENGINE_LOG_ERROR("window: no display (SDL chose its \"%s\" driver); run with --headless", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // 1. The context the application asked for, GLES 2.
    const engine::ContextAttributes& attrs = engine::Application::getContextAttributes();
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    // A count of 4 asks for one multisample buffer with 4 samples; a count of 0 turns both off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // 2. The window, where it was or as large as the screen allows.
    std::unique_ptr<SdlWindowView> view(new SdlWindowView());
    const WindowPlacement placement = choosePlacement(saved, rect.size);
    // A window that opens fullscreen is not measured by updatePlacement, so its windowed rectangle
    // has to come from here.
    view->windowed_ = placement;
    view->window_ =
        SDL_CreateWindow(title.c_str(), placement.x, placement.y, placement.width, placement.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!view->window_) {
        ENGINE_LOG_ERROR("window: \"%s\" cannot be opened: %s", title.c_str(), SDL_GetError());
        return nullptr;
    }
    // SDL also makes the new context current, which setting the swap interval below relies on. On
    // failure the view goes out of scope and its destructor closes the window.
    view->context_ = SDL_GL_CreateContext(view->window_);
    if (!view->context_) {
        ENGINE_LOG_ERROR("window: no GLES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    // A frame of 720 x 1200 gives 0.6. Without a real size the aspect stays 0, and letterbox then
    // hands out the whole drawable.
    if (rect.size.width > 0.0f && rect.size.height > 0.0f) {
        view->aspect_ = rect.size.width / rect.size.height;
    }
    // Small enough for any screen, large enough that the buttons can still be hit.
    SDL_SetWindowMinimumSize(view->window_, kMinimumWidth, kMinimumHeight);
    view->setViewName(title);
    // Needs both the window and aspect_, so it comes last.
    view->updateFrameSize();
    return view;
}

SdlWindowView::~SdlWindowView() {
    end();
}

void SdlWindowView::end() {
    // The context goes before the window it draws to. The pointers are cleared, so a second call,
    // such as the destructor's after an explicit end(), does nothing.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindowView::swapBuffers() {
    if (!window_) {
        return;
    }
    // The callback must run before the swap: afterwards the contents of the back buffer are
    // undefined, and a screenshot could miss the frame.
    if (beforeSwap_) {
        beforeSwap_();
    }
    SDL_GL_SwapWindow(window_);
}

bool SdlWindowView::setIcon(const std::string& name) {
    engine::RefPtr<engine::Bitmap> picture = engine::Bitmap::create();
    if (!window_ || !picture->initWithImageFile(name)) {
        return false;
    }
    // SDL wants straight alpha; pictures are kept premultiplied.
    std::vector<std::uint8_t> pixels(picture->getData(), picture->getData() + picture->getDataLength());
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned int alpha = pixels[i + 3];
        // Alpha 255 needs no change, and alpha 0 would divide by zero.
        for (std::size_t c = 0; alpha != 0 && alpha != 255 && c < 3; ++c) {
            // Half of alpha is added to round to nearest: a stored 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. The cap at 255 catches a colour larger than its alpha, which would
            // not fit in a byte.
            pixels[i + c] =
                static_cast<std::uint8_t>(std::min(255u, (pixels[i + c] * 255u + alpha / 2) / alpha));
        }
    }
    // The surface borrows the memory of `pixels` and does not copy it, so the vector must outlive
    // the surface.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture->getWidth(), picture->getHeight(), 32,
                                           picture->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        ENGINE_LOG_ERROR("window: icon \"%s\" cannot be used: %s", name.c_str(), SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

bool SdlWindowView::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test sees
    // desktop fullscreen as well.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowView::updatePlacement() {
    // In these states the window's rectangle is that of the screen; noting it would overwrite the
    // size to go back to.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    const char* screen = SDL_GetDisplayName(SDL_GetWindowDisplayIndex(window_));
    windowed_.screen = screen ? screen : "";
}

WindowPlacement SdlWindowView::placement() const {
    // The fullscreen flag inside windowed_ may be out of date, so it is replaced by the live
    // state.
    WindowPlacement placement = windowed_;
    placement.fullscreen = isFullscreen();
    return placement;
}

void SdlWindowView::toggleFullscreen() {
    if (!window_) {
        return;
    }
    const bool fullscreen = isFullscreen();
    // The flag 0 means back to a window. If SDL refuses, the state is unchanged and the frame is
    // still measured again below.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ENGINE_LOG_WARN("window: fullscreen cannot be %s: %s", fullscreen ? "left" : "entered",
                        SDL_GetError());
    }
    updateFrameSize();
}

void SdlWindowView::updateFrameSize() {
    updatePlacement();
    int pointsWide = 0;
    int pointsHigh = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(window_, &pixelsWide, &pixelsHigh);
    // On a high-density screen 720 points may be 1440 pixels, a zoom of 2. A width of 0 points
    // would divide by zero, so the zoom is then 1.
    setFrameZoomFactor(pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide)
                                      : 1.0f);
    const engine::Size drawable(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    const engine::Rect frame = letterbox(drawable, aspect_);
    setFrameSize(frame.size.width, frame.size.height);
    setFramePlacement(frame.origin, drawable);
}

engine::Rect SdlWindowView::letterbox(const engine::Size& drawable, float aspect) {
    if (aspect <= 0.0f || drawable.width <= 0.0f || drawable.height <= 0.0f) {
        return {0.0f, 0.0f, drawable.width, drawable.height};
    }
    // Whole pixels, so that the picture is not smeared over a half pixel at its edges.
    float width = drawable.width;
    // Full width is tried first, full height if that is too tall. For 1920 x 1080 and aspect 0.6
    // the height would be 3200, so the frame becomes 648 x 1080 at offset (636, 0).
    float height = std::round(width / aspect);
    if (height > drawable.height) {
        height = drawable.height;
        width = std::min(drawable.width, std::round(height * aspect));
    }
    // Rounding the offset down gives the odd pixel to the right or bottom bar.
    return {std::floor((drawable.width - width) * 0.5f), std::floor((drawable.height - height) * 0.5f), width,
            height};
}

} // namespace desktop

// SdlWindowView: the desktop window: an SDL2 window with a GLES 2 context made with the application's context
// attributes. The window keeps the game's shape: its frame is the largest part of the drawable (in pixels)
// with the aspect of the frame the application asked for, centred, with bars around it; so the game's own
// fitting always sees the shape it asked for, and touches are mapped through the same placement. The frame
// zoom is pixels per window point.
#pragma once

#include "system/View.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace desktop {

class SdlWindowView : public engine::View {
public:
    // Null (logged) when SDL cannot open a window or make the context, for example without a display.
    static std::unique_ptr<SdlWindowView> create(const std::string& title, const engine::Rect& rect);
    ~SdlWindowView() override;

    bool isReady() const override { return context_ != nullptr; }
    void swapBuffers() override;
    void end() override;
    // Called after a frame is drawn and before it is shown (the launcher takes screenshots there).
    void setBeforeSwap(std::function<void()> callback) { beforeSwap_ = std::move(callback); }
    // Reads the drawable size again after the window changed and places the frame in it.
    void updateFrameSize();
    // Gives the window the picture `name` (found through Files) as its icon; false (logged) when the
    // picture cannot be read.
    bool setIcon(const std::string& name);
    // Fullscreen on the window's display, or back to the window it was.
    void toggleFullscreen();
    // The largest rectangle of `aspect` (width over height) centred in `drawable`, in whole pixels, its
    // origin the offset from the drawable's top-left corner; all of `drawable` when the aspect is unknown.
    static engine::Rect letterbox(const engine::Size& drawable, float aspect);

private:
    SdlWindowView() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Width over height of the frame the application asked for.
    float aspect_ = 0.0f;
    std::function<void()> beforeSwap_;
};

} // namespace desktop

// SdlWindowView: the desktop window: an SDL2 window with a GLES 2 context made with the application's context
// attributes. The window keeps the game's shape: its frame is the largest part of the drawable (in pixels)
// with the aspect of the frame the application asked for, centred, with bars around it; so the game's own
// fitting always sees the shape it asked for, and touches are mapped through the same placement. The frame
// zoom is pixels per window point. It opens where WindowPlacer puts it (the place a WindowStateStore kept,
// or a first place that fits the screen) and keeps its place for the next run.
#pragma once

#include "WindowPlacer.h"
#include "system/View.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

class SdlWindowView : public engine::View {
public:
    // Null (logged) when SDL cannot open a window or make the context, for example without a display.
    // The window has the shape of `rect`; it opens as `saved` was when that still fits a screen.
    static std::unique_ptr<SdlWindowView> create(const std::string& title, const engine::Rect& rect,
                                                 const std::optional<WindowPlacement>& saved = std::nullopt);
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
    bool isFullscreen() const;
    // Notes the window's place after it moved (its size is noted by updateFrameSize).
    void updatePlacement();
    // Where the window is now, as a later run should open it: the place and size it has when not
    // fullscreen, and whether it is fullscreen.
    WindowPlacement placement() const;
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
    // The window's place and size when last seen neither fullscreen nor maximised.
    WindowPlacement windowed_;
};

} // namespace desktop

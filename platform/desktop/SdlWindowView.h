// SdlWindowView: the desktop window: an SDL2 window with a GLES 2 context made with the application's context
// attributes. Its frame is the window's drawable in pixels; the frame zoom is pixels per window point.
#pragma once

#include "platform/View.h"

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
    // Reads the drawable size again after the window changed.
    void updateFrameSize();
    // Fullscreen on the window's display, or back to the window it was.
    void toggleFullscreen();

private:
    SdlWindowView() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::function<void()> beforeSwap_;
};

} // namespace desktop

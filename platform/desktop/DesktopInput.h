// DesktopInput: translates the desktop's input into the engine's input queue, whether it comes from SDL
// (mouse, fingers, keys, window state, an accelerometer) or from an input script. Window points become
// design points through the view; Backspace and the Android back key become the back key (given to the
// game when the key is let go, as the game acts on it then), and so does Escape unless it takes a
// fullscreen window back to a window; the S key or a scripted shake becomes
// a shake; minimising or losing the window sends the application to the background and restoring it
// brings it back. Every event is first put in the input script's form, so that a recorder, when there is
// one, writes exactly what the queue was given. Nothing reaches the game before the queue's next delivery.
#pragma once

#include "InputRecorder.h"
#include "InputScript.h"

#include <SDL.h>

#include <functional>

namespace engine {
class InputQueue;
class View;
} // namespace engine

namespace desktop {

class DesktopInput {
public:
    // Touch id of the mouse and of scripted touches; fingers count from 1.
    static constexpr int kMouseTouchId = 0;

    explicit DesktopInput(engine::InputQueue& queue)
        : queue_(queue) {}

    // One event, received at `time` (seconds from the start), which is what a recorder writes.
    void inject(ScriptedInput event, double time);
    // One SDL event; `time` (seconds from the start) stamps accelerometer samples.
    void handleSdlEvent(const SDL_Event& event, engine::View* view, double time);

    // Null: nothing is recorded.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // Called when Escape is pressed; true when it left fullscreen, and then neither the press nor its
    // release is the back key. Empty: Escape is always the back key.
    void setFullscreenExit(std::function<bool()> leave) { leaveFullscreen_ = std::move(leave); }

private:
    engine::Vec2 toDesign(engine::View* view, float windowX, float windowY) const;

    engine::InputQueue& queue_;
    InputRecorder* recorder_ = nullptr;
    bool mouseDown_ = false;
    std::function<bool()> leaveFullscreen_;
    // The Escape press that left fullscreen, whose release is not the back key either.
    bool escapeLeftFullscreen_ = false;
};

} // namespace desktop

/*
 * Turns SDL events into ScriptedInput events and feeds them to the engine's input queue.
 * handleSdlEvent() translates an event and brings positions into design coordinates; inject() then
 * stamps it, records it if there is a recorder, and queues it. Callers with ready-made events use
 * inject() directly, so both kinds share one path. Two flags carry over between events: whether
 * the left mouse button is held, and whether the current Escape press was used up by leaving
 * fullscreen.
 */
#include "DesktopInput.h"

#include "events/InputQueue.h"
#include "system/View.h"

namespace desktop {

using Phase = engine::InputQueue::TouchPhase;

void DesktopInput::inject(ScriptedInput event, double time) {
    // The caller's own time is overwritten. This comes before recording, so the recorder sees the
    // time at which the event was injected.
    event.time = time;
    if (recorder_) {
        recorder_->record(event);
    }
    switch (event.kind) {
    case ScriptedInput::Kind::Down:
        queue_.pushTouch(Phase::Down, event.pointer, event.point);
        break;
    case ScriptedInput::Kind::Move:
        queue_.pushTouch(Phase::Move, event.pointer, event.point);
        break;
    case ScriptedInput::Kind::Up:
        queue_.pushTouch(Phase::Up, event.pointer, event.point);
        break;
    case ScriptedInput::Kind::Tap:
        // A tap goes out under the mouse's touch id, whatever `event.pointer` says.
        queue_.pushTap(kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::BackKey:
        // One event stands for a whole keystroke, so press and release are queued together.
        queue_.pushBackKey(true);
        queue_.pushBackKey(false);
        break;
    case ScriptedInput::Kind::Shake:
        queue_.pushShake();
        break;
    case ScriptedInput::Kind::Background:
        queue_.pushBackground();
        break;
    case ScriptedInput::Kind::Foreground:
        queue_.pushForeground();
        break;
    case ScriptedInput::Kind::Tilt: {
        engine::Acceleration sample = event.tilt;
        // The sample carries a time of its own, which has to agree with the new stamp.
        sample.timestamp = time;
        queue_.pushTilt(sample);
        break;
    }
    }
}

engine::Vec2 DesktopInput::toDesign(engine::View* view, float windowX, float windowY) const {
    // Without a view there is nothing to convert with, and the point passes unchanged.
    if (!view) {
        return {windowX, windowY};
    }
    // Window points to frame pixels (they differ on high-density screens), then to design points.
    const float zoom = view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1.0f;
    return view->convertToDesign(engine::Vec2(windowX * zoom, windowY * zoom));
}

void DesktopInput::handleSdlEvent(const SDL_Event& event, engine::View* view, double time) {
    const auto touch = [&](ScriptedInput::Kind kind, int pointer, const engine::Vec2& point) {
        ScriptedInput input;
        input.kind = kind;
        input.pointer = pointer;
        input.point = point;
        inject(input, time);
    };
    const auto plain = [&](ScriptedInput::Kind kind) {
        ScriptedInput input;
        input.kind = kind;
        inject(input, time);
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are skipped
        // because the finger events below already deliver them; otherwise one touch would count
        // twice.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            touch(ScriptedInput::Kind::Down, kMouseTouchId,
                  toDesign(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement counts only while the button is held, so hovering sends nothing.
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
            touch(ScriptedInput::Kind::Move, kMouseTouchId,
                  toDesign(view, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // Needs a press seen earlier, so that no Up is sent without its Down.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touch(ScriptedInput::Kind::Up, kMouseTouchId,
                  toDesign(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        const engine::Size surface = view ? view->getSurfaceSize() : engine::Size(1, 1);
        // toDesign() multiplies by the zoom, so it is divided out here first: 0.5 on a surface
        // 1280 wide at zoom 2 gives 320, which toDesign() turns back into pixel 640.
        const float zoom = view && view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1.0f;
        const engine::Vec2 point =
            toDesign(view, event.tfinger.x * surface.width / zoom, event.tfinger.y * surface.height / zoom);
        // Folds SDL's 64-bit ids into small numbers starting at 1: 0 becomes 1 and 1234 becomes
        // 235.
        const int id = static_cast<int>(event.tfinger.fingerId % 1000) + 1;
        const ScriptedInput::Kind kind = event.type == SDL_FINGERDOWN     ? ScriptedInput::Kind::Down
                                         : event.type == SDL_FINGERMOTION ? ScriptedInput::Kind::Move
                                                                          : ScriptedInput::Kind::Up;
        touch(kind, id, point);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool pressed = event.type == SDL_KEYDOWN;
        // This test must come before the back key's: an Escape press that leaves fullscreen is
        // used up by that. The flag then swallows its repeats and is cleared by the release, which
        // would otherwise be sent as a back key.
        if (key == SDLK_ESCAPE && pressed && event.key.repeat == 0 && leaveFullscreen_ &&
            leaveFullscreen_()) {
            escapeLeftFullscreen_ = true;
        } else if (key == SDLK_ESCAPE && escapeLeftFullscreen_) {
            escapeLeftFullscreen_ = pressed;
        } else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            // Sent on release, so a key held down gives one back key however often it repeats.
            if (!pressed) {
                plain(ScriptedInput::Kind::BackKey);
            }
        } else if (key == SDLK_s && pressed && event.key.repeat == 0) {
            plain(ScriptedInput::Kind::Shake);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Losing the focus counts like being minimised, so the game goes to the background even if
        // its window stays visible.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            plain(ScriptedInput::Kind::Background);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            plain(ScriptedInput::Kind::Foreground);
        }
        break;
    case SDL_SENSORUPDATE: {
        // SDL reports m/s² in the device's axes; the engine counts in g.
        const float* data = event.sensor.data;
        ScriptedInput input;
        input.kind = ScriptedInput::Kind::Tilt;
        // A reading of 9.80665 m/s² becomes 1.0.
        input.tilt = {data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                      data[2] / SDL_STANDARD_GRAVITY, time};
        inject(input, time);
        break;
    }
    default:
        break;
    }
}

} // namespace desktop

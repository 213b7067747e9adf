/*
 * Turns scripted events and SDL events into calls on one input queue, which the launcher delivers
 * once both sources have been read for the frame. Scripted points go in unchanged, while mouse and
 * finger positions are first converted through the view. The only state kept between events is
 * whether the left mouse button is held, which ties moves and releases to an earlier press.
 */
#include "DesktopInput.h"

#include "events/InputQueue.h"
#include "platform/View.h"

namespace desktop {

using Phase = engine::InputQueue::TouchPhase;

void DesktopInput::inject(const ScriptedInput& event) {
    switch (event.kind) {
    case ScriptedInput::Kind::Down:
        queue_.pushTouch(Phase::Down, kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::Move:
        queue_.pushTouch(Phase::Move, kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::Up:
        queue_.pushTouch(Phase::Up, kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::Tap:
        queue_.pushTap(kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::BackKey:
        // A scripted back key is a whole stroke, press then release, so that listeners waiting for
        // the release react too.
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
    }
}

engine::Vec2 DesktopInput::toDesign(engine::View* view, float windowX, float windowY) const {
    if (!view) {
        return {windowX, windowY};
    }
    // Window points to frame pixels (they differ on high-density screens), then to design points.
    const float zoom = view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1.0f;
    return view->convertToDesign(engine::Vec2(windowX * zoom, windowY * zoom));
}

void DesktopInput::handleSdlEvent(const SDL_Event& event, engine::View* view, double time) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a finger as a mouse under this special id. Taking both would give
        // the queue two touches for one finger.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            queue_.pushTouch(
                Phase::Down, kMouseTouchId,
                toDesign(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement without the button held is mere hovering and produces no touch.
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
            queue_.pushTouch(
                Phase::Move, kMouseTouchId,
                toDesign(view, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // Needs an earlier press, so a release whose press was never passed on does not reach the
        // queue.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            queue_.pushTouch(
                Phase::Up, kMouseTouchId,
                toDesign(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        const engine::Size surface = view ? view->getSurfaceSize() : engine::Size(1, 1);
        const float zoom = view && view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1.0f;
        // Divides by the zoom because toDesign() multiplies by it again. On a surface 960 pixels
        // wide with zoom 2, x = 0.5 gives 240 window points, then 480 pixels.
        const engine::Vec2 point =
            toDesign(view, event.tfinger.x * surface.width / zoom, event.tfinger.y * surface.height / zoom);
        // The added 1 keeps 0 for the mouse: finger id 0 becomes touch 1, and 1234 becomes 235.
        const int id = static_cast<int>(event.tfinger.fingerId % 1000) + 1;
        const Phase phase = event.type == SDL_FINGERDOWN     ? Phase::Down
                            : event.type == SDL_FINGERMOTION ? Phase::Move
                                                             : Phase::Up;
        queue_.pushTouch(phase, id, point);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool pressed = event.type == SDL_KEYDOWN;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            // A held key repeats its press; only the first one counts, so one stroke gives one
            // press and one release.
            if (event.key.repeat == 0) {
                queue_.pushBackKey(pressed);
            }
        } else if (key == SDLK_s && pressed && event.key.repeat == 0) {
            queue_.pushShake();
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Minimising can raise both events, so the queue may be told twice in a row.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            queue_.pushBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            queue_.pushForeground();
        }
        break;
    case SDL_SENSORUPDATE: {
        // SDL reports m/s² in the device's axes; the engine counts in g.
        const float* data = event.sensor.data;
        // A reading of 9.80665 becomes 1.0. The sensor's kind is not checked here; the launcher
        // opens nothing but an accelerometer.
        queue_.pushTilt({data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                         data[2] / SDL_STANDARD_GRAVITY, time});
        break;
    }
    default:
        break;
    }
}

} // namespace desktop

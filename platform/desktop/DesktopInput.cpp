#include "DesktopInput.h"

#include "core/Stage.h"
#include "core/Trace.h"
#include "events/EventDispatcher.h"
#include "events/KeyEvent.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/View.h"

namespace desktop {

namespace {

// The y values (in g) of a shake: a rest sample for the baseline, then swings of ±1.2 g.
constexpr double kShakeSamples[] = {0.0, 1.2, -1.2, 1.2, -1.2, 1.2, 0.0};

void dispatchKey(engine::KeyEvent::KeyCode key, bool pressed) {
    engine::KeyEvent event(key, pressed);
    engine::Stage::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace

void DesktopInput::touchDown(int id, const engine::Vec2& point) {
    engine::Trace::line("input down %d %.1f %.1f", id, point.x, point.y);
    touches_.down(id, point);
}

void DesktopInput::touchMove(int id, const engine::Vec2& point) {
    touches_.move(id, point);
}

void DesktopInput::touchUp(int id, const engine::Vec2& point) {
    engine::Trace::line("input up %d %.1f %.1f", id, point.x, point.y);
    touches_.up(id, point);
}

void DesktopInput::backKey(bool pressed) {
    if (pressed) {
        engine::Trace::line("input key back");
    }
    dispatchKey(engine::KeyEvent::KeyCode::KEY_BACK, pressed);
}

void DesktopInput::shake() {
    engine::Trace::line("input shake");
    for (double y : kShakeSamples) {
        pendingShake_.push_back(y);
    }
}

void DesktopInput::accelerometerSample(const engine::Acceleration& sample) {
    // The game switches the accelerometer on only while it listens.
    if (!engine::Device::isTiltEnabled()) {
        return;
    }
    engine::TiltEvent event(sample);
    engine::Stage::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void DesktopInput::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    engine::Trace::line("app background");
    touches_.cancelAll();
    if (application_) {
        application_->onBackground();
    }
}

void DesktopInput::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    engine::Trace::line("app foreground");
    if (application_) {
        application_->onForeground();
    }
}

void DesktopInput::inject(const ScriptedInput& event) {
    switch (event.kind) {
    case ScriptedInput::Kind::Down:
        touchDown(kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::Move:
        touchMove(kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::Up:
        touchUp(kMouseTouchId, event.point);
        break;
    case ScriptedInput::Kind::Tap:
        touchDown(kMouseTouchId, event.point);
        pendingUps_.push_back({kMouseTouchId, event.point});
        break;
    case ScriptedInput::Kind::BackKey:
        backKey(true);
        backKey(false);
        break;
    case ScriptedInput::Kind::Shake:
        shake();
        break;
    case ScriptedInput::Kind::Background:
        enterBackground();
        break;
    case ScriptedInput::Kind::Foreground:
        enterForeground();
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

void DesktopInput::handleSdlEvent(const SDL_Event& event, engine::View* view) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            touchDown(kMouseTouchId,
                      toDesign(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
            touchMove(kMouseTouchId,
                      toDesign(view, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touchUp(kMouseTouchId,
                    toDesign(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        const engine::Size frame = view ? view->getFrameSize() : engine::Size(1, 1);
        const float zoom = view && view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1.0f;
        const engine::Vec2 point =
            toDesign(view, event.tfinger.x * frame.width / zoom, event.tfinger.y * frame.height / zoom);
        const int id = static_cast<int>(event.tfinger.fingerId % 1000) + 1;
        if (event.type == SDL_FINGERDOWN) {
            touchDown(id, point);
        } else if (event.type == SDL_FINGERMOTION) {
            touchMove(id, point);
        } else {
            touchUp(id, point);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool pressed = event.type == SDL_KEYDOWN;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            if (event.key.repeat == 0) {
                backKey(pressed);
            }
        } else if (key == SDLK_s && pressed && event.key.repeat == 0) {
            shake();
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            enterForeground();
        }
        break;
    case SDL_SENSORUPDATE: {
        // SDL reports m/s² in the device's axes; the engine counts in g.
        const float* data = event.sensor.data;
        accelerometerSample({data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                             data[2] / SDL_STANDARD_GRAVITY, time_});
        break;
    }
    default:
        break;
    }
}

void DesktopInput::update(double time) {
    time_ = time;
    for (const PendingUp& up : pendingUps_) {
        touchUp(up.id, up.point);
    }
    pendingUps_.clear();
    if (!pendingShake_.empty()) {
        accelerometerSample({0.0, pendingShake_.front(), -1.0, time});
        pendingShake_.pop_front();
    }
}

} // namespace desktop

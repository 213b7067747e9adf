// DesktopInput: the one path by which input reaches the engine on the desktop, whether it comes from
// SDL (mouse, fingers, keys, window state, an accelerometer) or from an input script. Touches arrive in
// design points; Escape, Backspace and the Android back key become the back key; the S key or a scripted
// shake becomes a burst of acceleration samples, one per frame; minimising or losing the window sends the
// application to the background and restoring it brings it back.
#pragma once

#include "InputScript.h"
#include "events/TiltEvent.h"
#include "events/TouchInput.h"

#include <SDL.h>

#include <deque>
#include <vector>

namespace engine {
class Application;
class View;
} // namespace engine

namespace desktop {

class DesktopInput {
public:
    // Touch id of the mouse; fingers count from 1.
    static constexpr int kMouseTouchId = 0;

    explicit DesktopInput(engine::Application* application)
        : application_(application) {}

    void touchDown(int id, const engine::Vec2& point);
    void touchMove(int id, const engine::Vec2& point);
    void touchUp(int id, const engine::Vec2& point);
    void backKey(bool pressed);
    // Queues a burst of samples that swing the y axis by more than 1 g, delivered by `update`.
    void shake();
    void accelerometerSample(const engine::Acceleration& sample);
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    void inject(const ScriptedInput& event);
    // Translates one SDL event; window points are mapped through the view to design points.
    void handleSdlEvent(const SDL_Event& event, engine::View* view);
    // Once per frame before the director's step: the next shake sample and the lift of a tap.
    void update(double time);

private:
    engine::Vec2 toDesign(engine::View* view, float windowX, float windowY) const;

    engine::Application* application_;
    engine::TouchInput touches_;
    std::deque<double> pendingShake_;
    struct PendingUp {
        int id;
        engine::Vec2 point;
    };
    std::vector<PendingUp> pendingUps_;
    double time_ = 0.0;
    bool background_ = false;
    bool mouseDown_ = false;
};

} // namespace desktop

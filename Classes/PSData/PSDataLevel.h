// PSDataLevel: the game's door to its host application: calls of the host's static methods through the
// engine's host calls, and the timer that spaces full-screen advertisements, ticked every frame by the
// global tick after the state machines.
// Uses: engine/host (HostCalls).
#pragma once

#include "base/Ref.h"

class PSDataLevel : public engine::Ref {
public:
    // Where the pop-up timer starts, and where it stops growing.
    static constexpr float kPopTimerStart = 30.0f;
    static constexpr float kPopTimerCap = 200.0f;

    // Destroys an existing bridge first: every call makes a fresh one.
    static void createInstance();
    static PSDataLevel* sharedInstance();
    static void deleteInstance();

    // The pop-up timer grows by dt, up to the cap.
    void Tick(float dt);
    float pop_up_timer() const { return pop_up_timer_; }

    // The host closes the application.
    void ExitGame();
    // The host hides its native advertisement.
    void HideNativeAd();

private:
    PSDataLevel() = default;

    static PSDataLevel* _currInstance;

    float pop_up_timer_ = kPopTimerStart;
};

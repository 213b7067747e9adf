// GlobalSchedule: the game logic's heartbeat. While started, one instance is registered with the engine
// scheduler and every frame ticks all live state machines and then the host bridge's timers, across
// every screen switch, until teardown stops it.
// Uses: StateMachine (FsmScheduler), PSDataLevel, engine/core (Scheduler).
#pragma once

#include "base/Ref.h"

class GlobalSchedule : public engine::Ref {
public:
    ~GlobalSchedule() override;

    // Registers a new instance: every `interval` seconds (0: every frame) after `delay`, for ever.
    static void Start(float interval, float delay);
    static void Stop();
    static void Pause();
    static void Resume();
    static bool IsRunning() { return p_schedule_instance_ != nullptr; }

    // One tick: the machines first, then the host bridge, with the same dt.
    void globalUpdate(float dt);

private:
    GlobalSchedule() = default;

    static GlobalSchedule* p_schedule_instance_;
};

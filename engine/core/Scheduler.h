// Scheduler: runs per-target update callbacks every frame, timers with interval / repeat / delay, keyed
// one-shot callbacks, and work handed over from other threads. Targets can be paused and resumed as a
// whole. Everything runs on the main thread; only runOnMainThread may be called from another thread.
#pragma once

#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances everything by dt seconds: updates (by priority, lower first), then timers, then the work
    // handed over from other threads. Callbacks added during a pass first run in the next pass.
    void update(float dt);

    // Calls `callback(dt)` every frame. One update per target: a second call replaces the first.
    void scheduleUpdate(const void* target, int priority, bool paused, std::function<void(float)> callback);
    void unscheduleUpdate(const void* target);

    // A timer: first call after `delay` (or after `interval` when there is no delay), then every `interval`
    // (0 = every frame), `repeat` further times (REPEAT_FOREVER for ever). A timer with the same key on
    // the same target is replaced. `paused` applies when the target has nothing scheduled yet.
    void schedule(std::function<void(float)> callback, const void* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, const void* target, float delay,
                      const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Queues `work` to run on the main thread during the next update. Safe from any thread.
    void runOnMainThread(std::function<void()> work);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        std::function<void(float)> callback;
        bool removed = false;
    };
    struct Timer {
        const void* target = nullptr;
        std::string key;
        std::function<void(float)> callback;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned int repeat = 0;
        float elapsed = 0.0f;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };

    void addTimer(Timer timer, bool paused);
    bool hasEntries(const void* target) const;
    void setPaused(const void* target, bool paused);
    void runTimer(Timer& timer, float dt);
    void purgeRemoved();
    void runMainThreadWork();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
    // Entries scheduled during a pass wait here until it ends.
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> pendingTimers_;

    std::mutex workMutex_;
    std::vector<std::function<void()>> mainThreadWork_;
};

} // namespace engine

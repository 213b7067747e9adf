/*
 * Walks the update list and the timer list once per frame, then applies the changes that callbacks
 * made on the way. While updating_ is set, removal only marks an entry and new entries go to the
 * pending lists, so neither list being walked grows or shrinks under its loop. purgeRemoved then
 * drops the marked entries and merges the pending ones. Pausing is kept apart from the entries, as
 * a set of target pointers that both loops consult. Only the queue of handed-over work is guarded
 * by a mutex.
 */
#include "core/Scheduler.h"

#include "base/Ref.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    updating_ = true;
    // 1. Per-frame updates, lower priority first. Entries scheduled during the pass wait in pending.
    for (auto& entry : updates_) {
        // Both conditions are read just before the call, so an earlier callback in the same pass
        // can still remove or pause a later entry.
        if (!entry.removed && !pausedTargets_.contains(entry.target)) {
            entry.callback(dt);
        }
    }
    // 2. Timers.
    for (auto& timer : timers_) {
        if (!timer.removed && !pausedTargets_.contains(timer.target)) {
            runTimer(timer, dt);
        }
    }
    // Cleared before the queued work runs, so anything that work schedules goes straight into the
    // live lists.
    updating_ = false;
    purgeRemoved();
    // 3. Work handed over from other threads.
    runMainThreadWork();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    auto fire = [&timer](float elapsedStep) {
        ++timer.timesExecuted;
        timer.callback(elapsedStep);
    };
    // repeat counts the calls after the first: with repeat 2, the third call makes 3 > 2 and ends
    // the timer.
    auto finished = [&timer] { return timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat; };
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) {
            return;
        }
        timer.useDelay = false;
        // Time past the delay counts toward the interval: with delay 1, interval 0.5 and elapsed
        // 1.75, the timer fires for the delay, keeps 0.75, fires once more below and carries 0.25
        // over.
        timer.elapsed -= timer.delay;
        fire(timer.delay);
        if (finished()) {
            timer.removed = true;
            return;
        }
    }
    // An interval of 0 fires once per frame with the frame's time.
    float interval = timer.interval > 0.0f ? timer.interval : timer.elapsed;
    // A long frame is caught up with several calls. removed is tested each round because the
    // callback may unschedule its own timer.
    while (!timer.removed && timer.elapsed >= interval) {
        timer.elapsed -= interval;
        fire(interval);
        if (finished()) {
            timer.removed = true;
        }
        // When elapsed and interval are both 0, as in a frame with dt 0, the loop condition would
        // stay true, so one call has to end it.
        if (timer.elapsed <= 0.0f) {
            break;
        }
    }
}

void Scheduler::purgeRemoved() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    for (auto& entry : pendingUpdates_) {
        if (entry.removed) {
            continue;
        }
        // upper_bound places the entry after those of equal priority, which therefore run in the
        // order they were scheduled: a new 0 among 0, 0, 5 lands third.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                   [](int priority, const UpdateEntry& e) { return priority < e.priority; });
        updates_.insert(at, std::move(entry));
    }
    pendingUpdates_.clear();
    for (auto& timer : pendingTimers_) {
        if (!timer.removed) {
            timers_.push_back(std::move(timer));
        }
    }
    pendingTimers_.clear();
}

bool Scheduler::hasEntries(const void* target) const {
    auto liveUpdate = [target](const UpdateEntry& e) { return !e.removed && e.target == target; };
    auto liveTimer = [target](const Timer& t) { return !t.removed && t.target == target; };
    return std::any_of(updates_.begin(), updates_.end(), liveUpdate) ||
           std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), liveUpdate) ||
           std::any_of(timers_.begin(), timers_.end(), liveTimer) ||
           std::any_of(pendingTimers_.begin(), pendingTimers_.end(), liveTimer);
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused,
                               std::function<void(float)> callback) {
    // Checked before the old update is dropped, so replacing a target's only update keeps its
    // pause state.
    if (!hasEntries(target)) {
        setPaused(target, paused);
    }
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, std::move(callback)};
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto remove = [this, target](std::vector<UpdateEntry>& list) {
        for (auto& e : list) {
            if (e.target == target) {
                e.removed = true;
            }
        }
        // During a pass the entry stays in place until the purge, which also keeps a callback
        // alive while it unschedules itself.
        if (!updating_) {
            std::erase_if(list, [](const UpdateEntry& e) { return e.removed; });
        }
    };
    remove(updates_);
    remove(pendingUpdates_);
}

void Scheduler::addTimer(Timer timer, bool paused) {
    if (!hasEntries(timer.target)) {
        setPaused(timer.target, paused);
    }
    timer.useDelay = timer.delay > 0.0f;
    if (updating_) {
        pendingTimers_.push_back(std::move(timer));
    } else {
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::scheduleOnce(std::function<void(float)> callback, const void* target, float delay,
                             const std::string& key) {
    // With repeat 0 the first call is the last. Without a delay, interval 0 makes it fire in the
    // timer's first unpaused pass.
    schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
}

namespace {

template <typename List, typename Match>
void markTimers(List& list, bool updating, Match match) {
    for (auto& t : list) {
        if (match(t)) {
            t.removed = true;
        }
    }
    if (!updating) {
        std::erase_if(list, [](const auto& t) { return t.removed; });
    }
}

} // namespace

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto match = [&](const Timer& t) { return t.target == target && t.key == key; };
    markTimers(timers_, updating_, match);
    markTimers(pendingTimers_, updating_, match);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto match = [target](const Timer& t) { return t.target == target; };
    markTimers(timers_, updating_, match);
    markTimers(pendingTimers_, updating_, match);
    unscheduleUpdate(target);
    // Forgets the pause too, so a later schedule for this target starts from its own `paused`
    // argument.
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    auto all = [](const Timer&) { return true; };
    markTimers(timers_, updating_, all);
    markTimers(pendingTimers_, updating_, all);
    for (auto& e : updates_) {
        e.removed = true;
    }
    // Pending entries can be cleared even during a pass, since no loop is walking them.
    pendingUpdates_.clear();
    if (!updating_) {
        updates_.clear();
    }
    pausedTargets_.clear();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto match = [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; };
    return std::any_of(timers_.begin(), timers_.end(), match) ||
           std::any_of(pendingTimers_.begin(), pendingTimers_.end(), match);
}

void Scheduler::setPaused(const void* target, bool paused) {
    if (paused) {
        pausedTargets_.insert(target);
    } else {
        pausedTargets_.erase(target);
    }
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.contains(target);
}

void Scheduler::runOnMainThread(std::function<void()> work) {
    std::lock_guard lock(workMutex_);
    mainThreadWork_.push_back(std::move(work));
}

void Scheduler::runMainThreadWork() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap, so work may itself call runOnMainThread without locking
        // the mutex twice. What it queues waits for the next update.
        std::lock_guard lock(workMutex_);
        work.swap(mainThreadWork_);
    }
    for (auto& w : work) {
        w();
    }
}

} // namespace engine

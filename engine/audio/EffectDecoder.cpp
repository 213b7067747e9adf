/*
 * Turns the bytes of sound files into mixer chunks on a worker thread and holds them by path until
 * they are collected. A path gets its entry in the results as it is handed in; the worker fills
 * the entry and signals, and the take calls wait for that signal. One mutex guards the jobs, the
 * results and the running flag, and it is not held while a file decodes. The worker ends when the
 * jobs run out, and a later hand-in starts a new one.
 */
#include "audio/EffectDecoder.h"

#include "base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

EffectDecoder::~EffectDecoder() {
    for (auto& [path, chunk] : takeAll()) {
        Mix_FreeChunk(chunk);
    }
}

void EffectDecoder::decode(const std::string& path, std::vector<std::uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    jobs_.push_back(Job{path, std::move(bytes)});
    results_[path] = Result{};
    if (running_) {
        return;
    }
    // A thread that found no job left has ended, or is about to, without the lock.
    joinThread();
    running_ = true;
    thread_ = SDL_CreateThread(
        [](void* decoder) {
            static_cast<EffectDecoder*>(decoder)->run();
            return 0;
        },
        "effect decoder", this);
    if (!thread_) {
        ENGINE_LOG_WARN("audio: no thread to decode effects on (%s); decoding here", SDL_GetError());
        // `run` locks the mutex itself, and the mutex is not recursive, so keeping it here would
        // deadlock.
        lock.unlock();
        run();
    }
}

bool EffectDecoder::holds(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return results_.count(path) != 0;
}

Mix_Chunk* EffectDecoder::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = results_.find(path);
    if (it == results_.end()) {
        return nullptr;
    }
    decoded_.wait(lock, [&] { return it->second.done; });
    Mix_Chunk* chunk = it->second.chunk;
    results_.erase(it);
    // A job being decoded has already left `jobs_`: taking A while B, the last job, decodes waits
    // for B as well.
    if (jobs_.empty()) {
        // Nothing left to decode: the thread ends, and goes with what SDL kept for it.
        decoded_.wait(lock, [&] { return !running_ || !jobs_.empty(); });
        if (!running_) {
            lock.unlock();
            joinThread();
        }
    }
    return chunk;
}

std::vector<std::pair<std::string, Mix_Chunk*>> EffectDecoder::takeAll() {
    std::vector<std::pair<std::string, Mix_Chunk*>> taken;
    {
        std::unique_lock lock(mutex_);
        decoded_.wait(lock, [&] {
            return std::all_of(results_.begin(), results_.end(), [](const auto& r) { return r.second.done; });
        });
        for (auto& [path, result] : results_) {
            if (result.chunk) {
                taken.emplace_back(path, result.chunk);
            }
        }
        results_.clear();
    }
    // Joined without the lock, which the thread may still need to find the queue empty and end.
    joinThread();
    return taken;
}

void EffectDecoder::joinThread() {
    if (thread_) {
        SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }
}

void EffectDecoder::run() {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) {
                // Cleared under the same lock as the check for jobs, so a `decode` at that moment
                // either has its job picked up or starts a new thread.
                running_ = false;
                decoded_.notify_all();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The source reads `job.bytes` in place, so the job must outlive it.
        SDL_RWops* source = SDL_RWFromConstMem(job.bytes.data(), static_cast<int>(job.bytes.size()));
        // The source is closed here: the mixer, asked to close it, leaves it open on some failures.
        Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
        if (source) {
            SDL_RWclose(source);
        }
        if (!chunk) {
            ENGINE_LOG_ERROR("audio: cannot decode effect \"%s\" (%s)", job.path.c_str(), Mix_GetError());
        }
        std::lock_guard lock(mutex_);
        // A failed decode is marked done too, or `take` would wait for it without end.
        results_[job.path] = Result{chunk, true};
        decoded_.notify_all();
    }
}

} // namespace engine

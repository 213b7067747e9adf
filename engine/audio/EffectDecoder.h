// EffectDecoder: decodes sound effects through the mixer on a thread of its own, one after another in
// the order they are handed in, so that preloading many effects does not hold the frame that asks. The
// mixer must stay open while it works: its owner takes every result (takeAll) before closing the mixer.
// Uses: SDL2_mixer, base/Log.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace engine {

class EffectDecoder {
public:
    EffectDecoder() = default;
    // Finishes what was handed in and frees what was not taken.
    ~EffectDecoder();
    EffectDecoder(const EffectDecoder&) = delete;
    EffectDecoder& operator=(const EffectDecoder&) = delete;

    // Decodes `bytes` (a whole sound file, already checked) as the effect `path`, on the thread.
    void decode(const std::string& path, std::vector<std::uint8_t> bytes);
    // Whether `path` was handed in and not taken yet.
    bool holds(const std::string& path) const;
    // Waits for `path`'s decode and hands its chunk over: null when it could not be decoded (logged) or
    // was not handed in. With nothing left to decode, it also waits for the thread to end.
    Mix_Chunk* take(const std::string& path);
    // Waits for every decode and hands every chunk over (the ones that could not be decoded left out).
    std::vector<std::pair<std::string, Mix_Chunk*>> takeAll();

private:
    struct Job {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };
    // The thread's loop: decodes jobs until none is left, then ends.
    void run();
    // Waits for the thread to end, where there is one.
    void joinThread();

    struct Result {
        Mix_Chunk* chunk = nullptr; // null until decoded, or when it could not be
        bool done = false;
    };

    mutable std::mutex mutex_;
    std::condition_variable decoded_;
    std::deque<Job> jobs_;
    // Every path handed in and not taken yet.
    std::unordered_map<std::string, Result> results_;
    // The thread is at work (it ends when it finds no job left). An SDL thread, so that what SDL keeps
    // for the thread (its error message) goes with it.
    bool running_ = false;
    SDL_Thread* thread_ = nullptr;
};

} // namespace engine

// SoundDecodeQueue: decodes preloaded sounds (SoundDecoder) on a thread of its own, one after another in
// the order they are handed in, so that preloading the music and every effect does not hold the frame
// that asks. A failure is one error line, written when its decode ends. The thread starts with the first
// sound handed in and ends with the queue. Uses: SoundDecoder, base/Log, the C++ standard library.
#pragma once

#include "audio/DecodedSound.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class SoundDecodeQueue {
public:
    SoundDecodeQueue() = default;
    // Finishes the decode under way and drops the rest.
    ~SoundDecodeQueue();
    SoundDecodeQueue(const SoundDecodeQueue&) = delete;
    SoundDecodeQueue& operator=(const SoundDecodeQueue&) = delete;

    // Decodes `bytes` (a whole sound file, already checked) as `path`; `kind` ("music", "effect") names
    // it in the error line.
    void decode(const std::string& path, const char* kind, std::vector<std::uint8_t> bytes);
    // Whether `path` was handed in and not taken yet.
    bool holds(const std::string& path) const;
    // Waits for `path`'s decode and hands the sound over: null when it could not be decoded (logged) or
    // was not handed in.
    std::shared_ptr<const DecodedSound> take(const std::string& path);

private:
    struct Job {
        std::string path;
        const char* kind = "";
        std::vector<std::uint8_t> bytes;
    };
    struct Result {
        std::shared_ptr<const DecodedSound> sound; // null until decoded, or when it could not be
        bool done = false;
    };

    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    // Every path handed in and not taken yet.
    std::unordered_map<std::string, Result> results_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine

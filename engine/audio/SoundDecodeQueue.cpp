/*
 * Decodes sounds one after another on a worker thread that the first job starts. `decode` queues a
 * job and puts an unfinished result under its path, `run` fills that in, and `take` waits for it
 * and removes it. One mutex guards the shared state, and one condition variable wakes both sides.
 */
#include "audio/SoundDecodeQueue.h"

#include "audio/SoundDecoder.h"
#include "base/Log.h"

namespace engine {

SoundDecodeQueue::~SoundDecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped; the join below still waits out a decode under way.
        jobs_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SoundDecodeQueue::decode(const std::string& path, const char* kind, std::vector<std::uint8_t> bytes) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{path, kind, std::move(bytes)});
        results_[path] = Result{};
    }
    changed_.notify_all();
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
}

bool SoundDecodeQueue::holds(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return results_.count(path) != 0;
}

std::shared_ptr<const DecodedSound> SoundDecodeQueue::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = results_.find(path);
    if (it == results_.end()) {
        return nullptr;
    }
    changed_.wait(lock, [&] { return it->second.done; });
    std::shared_ptr<const DecodedSound> sound = std::move(it->second.sound);
    results_.erase(it);
    return sound;
}

void SoundDecodeQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Decoding runs unlocked, so `decode` and `holds` need not wait for it.
        lock.unlock();
        std::string fault;
        std::shared_ptr<const DecodedSound> sound =
            SoundDecoder::decode(job.bytes.data(), job.bytes.size(), fault);
        // A failure is still stored as done, with a null sound, so `take` returns null instead of
        // waiting forever.
        if (!sound) {
            ENGINE_LOG_ERROR("audio: cannot decode %s \"%s\" (%s)", job.kind, job.path.c_str(),
                             fault.c_str());
        }
        lock.lock();
        // A path handed in again while it was decoded keeps its newer job's result.
        if (auto it = results_.find(job.path); it != results_.end() && !it->second.done) {
            it->second = Result{std::move(sound), true};
        }
        changed_.notify_all();
    }
}

} // namespace engine

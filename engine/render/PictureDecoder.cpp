/*
 * Runs a decode queue on one worker thread: request() appends a job, run() decodes it without
 * holding the lock and files the result by path, and take() waits for that result and removes it.
 * The shared state is guarded by mutex_. One condition variable announces every change, so
 * wake-ups go to all waiters and each rechecks its own condition.
 */
#include "render/PictureDecoder.h"

#include <algorithm>
#include <utility>

namespace engine {

PictureDecoder::PictureDecoder(std::size_t budget)
    : budget_(budget) {}

PictureDecoder::~PictureDecoder() {
    {
        // Set under the lock, or run() could test the flag, miss the wake-up and sleep on while
        // join() waits for it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    // The worker has ended, so the map needs no lock; pictures nobody took still hold their
    // reference.
    for (auto& entry : decoded_) {
        if (entry.second) {
            entry.second->release();
        }
    }
}

void PictureDecoder::request(const std::string& path, Bitmap::Storage storage) {
    {
        std::lock_guard lock(mutex_);
        const bool known =
            path == inFlight_ || decoded_.count(path) != 0 ||
            std::any_of(queue_.begin(), queue_.end(), [&](const Job& job) { return job.path == path; });
        if (known) {
            return;
        }
        queue_.push_back({path, storage});
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_all();
}

bool PictureDecoder::isRequested(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return path == inFlight_ || decoded_.count(path) != 0 ||
           std::any_of(queue_.begin(), queue_.end(), [&](const Job& job) { return job.path == path; });
}

bool PictureDecoder::take(const std::string& path, Bitmap*& out) {
    std::unique_lock lock(mutex_);
    out = nullptr;
    auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.path == path; });
    if (queued == queue_.end() && path != inFlight_ && decoded_.count(path) == 0) {
        return false;
    }
    // A queued picture goes first, past the budget.
    if (queued != queue_.end()) {
        // Moved out first, since erase() invalidates the iterator.
        Job job = std::move(*queued);
        queue_.erase(queued);
        queue_.push_front(std::move(job));
        wanted_ = path;
        changed_.notify_all();
    }
    changed_.wait(lock, [&] { return decoded_.count(path) != 0; });
    wanted_.clear();
    auto found = decoded_.find(path);
    out = found->second;
    decoded_.erase(found);
    // The map's reference passes to the autorelease pool, and the freed bytes may let the worker
    // pass its budget check again.
    if (out) {
        decodedBytes_ -= out->getDataLength();
        out->autorelease();
    }
    changed_.notify_all();
    return true;
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            // The check looks at what is already decoded, not at the next picture: with a budget
            // of 10 MB and 9 MB waiting, one more is decoded whatever its size.
            return stopping_ ||
                   (!queue_.empty() && (decodedBytes_ < budget_ || wanted_ == queue_.front().path));
        });
        if (stopping_) {
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Recorded before unlocking, so a path that has left the queue still counts as requested.
        inFlight_ = job.path;
        lock.unlock();
        // The picture is made here and handed over whole: only one thread holds it at a time.
        auto* picture = new Bitmap();
        if (!picture->initWithImageFile(job.path, job.storage)) {
            picture->release();
            picture = nullptr;
        }
        lock.lock();
        inFlight_.clear();
        decoded_[job.path] = picture;
        if (picture) {
            decodedBytes_ += picture->getDataLength();
        }
        changed_.notify_all();
    }
}

} // namespace engine

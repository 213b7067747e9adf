/*
 * Saves pass through two structures: pending_, touched only on the main thread, keeps the picture
 * and callback, while jobs_, guarded by mutex_, feeds the writing thread. The thread posts each
 * outcome back by id, and finish matches it to its pending entry.
 */
#include "core/PictureSaver.h"

#include "core/Stage.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Every saver alive; main thread only.
std::vector<PictureSaver*>& savers() {
    static std::vector<PictureSaver*> all;
    return all;
}

} // namespace

PictureSaver::PictureSaver() {
    savers().push_back(this);
}

void PictureSaver::waitUntilEveryWritten() {
    for (PictureSaver* saver : savers()) {
        saver->waitUntilWritten();
    }
}

PictureSaver::~PictureSaver() {
    // Remaining jobs are still written, since run returns only on an empty queue; the join keeps
    // the pictures in pending_ alive until then.
    std::erase(savers(), this);
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void PictureSaver::save(Bitmap* picture, std::string path, Done done) {
    const std::uint64_t id = nextId_++;
    // Must come before the job is queued: the job carries a bare pointer, and this entry holds the
    // reference behind it.
    pending_[id] = Pending{RefPtr<Bitmap>(picture), std::move(done)};
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, picture, std::move(path)});
    }
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void PictureSaver::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the job being written has already left it.
    written_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void PictureSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Every job asked for is written before the thread ends.
        wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        writing_ = true;
        lock.unlock();
        std::string failure = "no picture";
        const bool written = job.picture && job.picture->saveToFile(job.path, &failure);
        // Posted before writing_ is cleared, so when a waiter wakes the outcome is already on its
        // way to the main thread.
        Stage::runOnMainThread(
            [self = std::weak_ptr<PictureSaver*>(self_), id = job.id, written, failure = std::move(failure)] {
                if (const std::shared_ptr<PictureSaver*> saver = self.lock()) {
                    (*saver)->finish(id, written, written ? std::string() : failure);
                }
            });
        lock.lock();
        writing_ = false;
        written_.notify_all();
    }
}

void PictureSaver::finish(std::uint64_t id, bool written, const std::string& failure) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;
    }
    // The entry is gone before the callback runs, so the callback can ask for another save and
    // isBusy no longer counts this one.
    Done done = std::move(found->second.done);
    pending_.erase(found);
    if (done) {
        done(written, failure);
    }
}

} // namespace engine

// PictureSaver: encodes pictures and writes them to files on a thread of its own, one after another, so
// that the frame that asks for a save is not held by the encoder (a PNG of a phone-sized frame takes a
// few hundred milliseconds). Each save's outcome is handed back to the main thread: `done` runs there, at
// the first tick after the file is written or the write has failed, with the reason of a failure (the
// system's error text among it), which the saver does not log: the caller reports it in its own words.
//
// The saver keeps each picture (and its reference) on the main thread until that save is done; the thread
// only reads its pixels. Ending the saver finishes every save asked for, so nothing asked to be saved is
// lost, and their `done` no longer runs.
#pragma once

#include "base/RefPtr.h"
#include "render/Bitmap.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class PictureSaver {
public:
    using Done = std::function<void(bool written, const std::string& failure)>;

    PictureSaver();
    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    // Writes `picture` to `path` (JPEG when the name ends in .jpg or .jpeg, PNG otherwise, as
    // Bitmap::saveToFile does) on the saver's thread; main thread only.
    void save(Bitmap* picture, std::string path, Done done);
    // Waits until every save asked for is written or has failed; their `done` runs at the next tick.
    void waitUntilWritten();
    // Saves asked for whose `done` has not run yet.
    bool isBusy() const { return !pending_.empty(); }
    // waitUntilWritten on every saver there is (main thread only): a host that runs ticks as fast as it
    // can, not in real time, calls it before each tick, so that a save is over at the same tick however
    // long the writing took.
    static void waitUntilEveryWritten();

private:
    struct Pending {
        RefPtr<Bitmap> picture;
        Done done;
    };
    struct Job {
        std::uint64_t id = 0;
        const Bitmap* picture = nullptr;
        std::string path;
    };
    // The thread's loop: writes jobs until told to end.
    void run();
    // On the main thread: the save `id` is over.
    void finish(std::uint64_t id, bool written, const std::string& failure);

    // Main thread only.
    std::map<std::uint64_t, Pending> pending_;
    std::uint64_t nextId_ = 1;
    // Answers whether this saver still lives, for outcomes that arrive after it ended.
    std::shared_ptr<PictureSaver*> self_ = std::make_shared<PictureSaver*>(this);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Job> jobs_;
    bool writing_ = false;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace engine

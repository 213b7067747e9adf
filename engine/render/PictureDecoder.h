// PictureDecoder: decodes picture files on a thread of its own, in the order they are asked for, so that
// the frame that needs a picture only has to upload it. Decoded pictures wait until they are taken; while
// they take `budget` bytes or more the thread decodes nothing further unless a taker waits for a picture
// still queued, so the pictures decoded ahead never hold more memory than that and one picture. A picture
// that cannot be read or decoded is logged (from the thread, naming the file and the fault, as
// Bitmap logs it) and taken as a failure. Ending the decoder finishes the decode in flight and drops the
// rest. The thread starts with the first request and reads files by their full paths only, which
// Files resolves without its cache of relative names.
// Depends on: render/Bitmap.
#pragma once

#include "render/Bitmap.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace engine {

class PictureDecoder {
public:
    explicit PictureDecoder(std::size_t budget);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture file at `path` (a full path) unless it is queued, in flight or decoded already.
    void request(const std::string& path, Bitmap::Storage storage);
    // Whether `path` was requested and has not been taken yet.
    bool isRequested(const std::string& path) const;
    // Takes the picture decoded from `path`, waiting while it is queued or in flight: true with the picture
    // in `out` (an autoreleased Bitmap), or true with null when it could not be decoded (logged); false when
    // `path` was never requested (or was taken already).
    bool take(const std::string& path, Bitmap*& out);

private:
    struct Job {
        std::string path;
        Bitmap::Storage storage;
    };

    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t budget_;
    std::deque<Job> queue_;
    std::string inFlight_;
    // Decoded pictures by path, each holding one reference; null where decoding failed.
    std::unordered_map<std::string, Bitmap*> decoded_;
    std::size_t decodedBytes_ = 0;
    // The path a taker waits for, decoded next whatever the budget says.
    std::string wanted_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine

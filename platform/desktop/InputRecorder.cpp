/*
 * Writes input events to a text file, one flushed line each. open has to succeed first, since
 * without a file record does nothing. When a write fails, the file is closed and dropped, so the
 * recording ends while the caller carries on.
 */
#include "InputRecorder.h"

#include "base/Log.h"

#include <cerrno>
#include <cstring>

namespace desktop {

InputRecorder::~InputRecorder() {
    if (file_) {
        std::fclose(file_);
    }
}

bool InputRecorder::open(const std::string& path, unsigned int seed) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        ENGINE_LOG_ERROR("%s: input record cannot be written (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    path_ = path;
    std::fprintf(file_, "# input recorded by vantrel; play it again with --input %s --seed %u\n",
                 path.c_str(), seed);
    std::fflush(file_);
    return true;
}

void InputRecorder::record(const ScriptedInput& event) {
    if (!file_) {
        return;
    }
    const std::string line = formatScriptLine(event);
    // The flush result is tested too, because a buffered fprintf can succeed on a full disk.
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0) {
        ENGINE_LOG_ERROR("%s: input record cannot be written any more (%s)", path_.c_str(),
                         std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
    }
}

} // namespace desktop

// TempDir: a fresh directory under the system's temporary folder, removed with everything in it when the
// object goes.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, with a trailing '/'.
    const std::string& path() const { return path_; }
    // Writes `contents` to path()/relative, creating folders on the way; returns the full path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

} // namespace testing_support

/*
 * Finds files by name under the asset root and the search paths, reads them whole, and replaces
 * files on disk in one step. Reads go through resolvePath, which remembers where a name was found
 * until the asset root or the search paths change. Writes take the path as given and bypass that
 * lookup, so callers build it themselves, usually from getWritablePath.
 */
#include "system/Files.h"

#include "base/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace {

// Handing out the pointer by reference lets getInstance fill it and destroyInstance reset it.
Files*& instancePointer() {
    static Files* instance = nullptr;
    return instance;
}

// An empty path stays empty: with a slash added, joining it to "a.png" would give "/a.png", a file
// at the root of the file system.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    // With the error code passed in, a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        return withTrailingSlash(std::string(dataHome) + "/vantrel");
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return withTrailingSlash(std::string(home) + "/.local/share/vantrel");
    }
    return "./vantrel-data/";
}

} // namespace

Files::Files()
    : assetRoot_("assets/") {}

Files* Files::getInstance() {
    Files*& instance = instancePointer();
    if (!instance) {
        instance = new Files();
    }
    return instance;
}

// The next getInstance call builds a new object, with the default asset root and no search paths.
void Files::destroyInstance() {
    Files*& instance = instancePointer();
    delete instance;
    instance = nullptr;
}

void Files::setAssetRoot(const std::string& directory) {
    assetRoot_ = withTrailingSlash(directory);
    fullPathCache_.clear();
}

void Files::addSearchPath(const std::string& path, bool front) {
    std::string entry = withTrailingSlash(path);
    if (front) {
        // Goes ahead of the other search paths, but resolvePath still tries the asset root before
        // it.
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
    fullPathCache_.clear();
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
    fullPathCache_.clear();
}

// With the root "assets/" and the search path "hd/", "a.png" is tried as "assets/a.png", then
// "assets/hd/a.png"; a search path "/data/" gives "/data/a.png". An absolute name skips both the
// search and the cache.
std::string Files::resolvePath(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (isAbsolutePath(name)) {
        return isRegularFile(name) ? name : std::string();
    }
    if (auto it = fullPathCache_.find(name); it != fullPathCache_.end()) {
        return it->second;
    }
    std::string found;
    if (isRegularFile(assetRoot_ + name)) {
        found = assetRoot_ + name;
    } else {
        for (const auto& searchPath : searchPaths_) {
            std::string base = isAbsolutePath(searchPath) ? searchPath : assetRoot_ + searchPath;
            if (isRegularFile(base + name)) {
                found = base + name;
                break;
            }
        }
    }
    // Only hits are cached: a file written later must still be found.
    if (!found.empty()) {
        fullPathCache_.emplace(name, found);
    }
    return found;
}

bool Files::exists(const std::string& name) const {
    return !resolvePath(name).empty();
}

bool Files::readFile(const std::string& name, std::string& out, std::string* failure,
                     std::size_t limit) const {
    // The reason goes either to the caller or to the log, so a caller that passes `failure` does
    // its own reporting.
    const auto fail = [failure](LogLevel level, const std::string& reason) {
        if (failure) {
            *failure = reason;
        } else {
            logMessage(level, reason);
        }
        return false;
    };
    std::string path = resolvePath(name);
    if (path.empty()) {
        return fail(LogLevel::Warn, "file not found: \"" + name + "\"");
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file of exactly `limit` bytes is still read. If the size cannot be told, the open below
    // decides.
    if (!ec && size > limit) {
        return fail(LogLevel::Error,
                    stringf("file \"%s\" is %ju bytes, more than the %zu bytes a file of its kind may have; "
                            "not read",
                            path.c_str(), size, limit));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(LogLevel::Warn, "cannot open file \"" + path + "\" (" + std::strerror(errno) + ")");
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

std::string Files::readText(const std::string& name, std::size_t limit) const {
    std::string contents;
    // A failed read is logged and gives "", the same result as an empty file.
    readFile(name, contents, nullptr, limit);
    return contents;
}

std::vector<std::uint8_t> Files::readBytes(const std::string& name, std::size_t limit) const {
    std::string contents;
    if (!readFile(name, contents, nullptr, limit)) {
        return {};
    }
    return std::vector<std::uint8_t>(contents.begin(), contents.end());
}

std::string Files::getWritablePath() const {
    // The default is worked out again on every call, since it is not stored in writablePath_.
    std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    createDirectories(path);
    return path;
}

void Files::setWritablePath(const std::string& directory) {
    // An empty directory stays empty here and so brings back the default path.
    writablePath_ = withTrailingSlash(directory);
}

bool Files::createDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Whatever the error, a directory that stands at the path in the end is success.
    return !ec || std::filesystem::is_directory(path, ec);
}

bool Files::writeFileAtomically(const std::string& path, const std::string& contents, std::string* failure) {
    const auto fail = [&](const std::string& reason) {
        if (failure) {
            *failure = reason;
        } else {
            ENGINE_LOG_ERROR("cannot write \"%s\": %s", path.c_str(), reason.c_str());
        }
        return false;
    };
    // Being in the target's own folder keeps the rename within one file system. Settings::load
    // removes leftovers by this same suffix, so the two must change together.
    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return fail("\"" + temporary + "\" cannot be made (" + std::strerror(errno) + ")");
    }
    // The first failing step's error is the reason; the later ones only follow from it.
    int error = 0;
    // All the steps run even after a failure, so the file is always closed. If the write fails for
    // lack of space, that error is kept even when the flush fails too; EIO stands in when errno
    // was not set, so that a failure cannot pass for 0.
    const auto step = [&error](bool ok) {
        if (!ok && error == 0) {
            error = errno != 0 ? errno : EIO;
        }
    };
    errno = 0;
    step(std::fwrite(contents.data(), 1, contents.size(), file) == contents.size());
    step(std::fflush(file) == 0);
    // The data must be on disk before the rename makes it the file, or a crash could leave it empty.
    step(::fsync(::fileno(file)) == 0);
    step(std::fclose(file) == 0);
    if (error != 0) {
        std::remove(temporary.c_str());
        return fail(std::string(std::strerror(error)));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The reason is built before the removal, which may overwrite errno.
        const std::string reason = std::string("the rename failed (") + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return fail(reason);
    }
    // The rename is an entry of the folder: flushed with it, or a crash could bring back the old file.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name such as "settings.json" has no parent, so the current directory is flushed.
    const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // This is a warning and not a failure because the rename has already put the new contents in
    // place.
    if (directory < 0 || ::fsync(directory) != 0) {
        ENGINE_LOG_WARN("\"%s\" written, but its folder could not be flushed (%s)", path.c_str(),
                        std::strerror(errno));
    }
    if (directory >= 0) {
        ::close(directory);
    }
    return true;
}

} // namespace engine

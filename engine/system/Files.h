// Files: finds and reads the game's files. Relative names are looked up under the asset root, then
// under each search path (relative to the asset root unless absolute) in the order they were added.
// Also knows the writable data directory where settings and saved pictures go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Files {
public:
    static Files* getInstance();
    static void destroyInstance();

    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Search paths after the asset root itself, in look-up order.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first match of a relative name, the name itself when it is an existing
    // absolute path, or "" when nothing matches.
    std::string resolvePath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Largest files read whole, by kind: text (layouts, tables, property lists, skeletons, shaders),
    // pictures and sounds. A larger file is refused with one line naming it, its size and the limit.
    static constexpr std::size_t MAX_TEXT_FILE_BYTES = std::size_t{16} << 20;
    static constexpr std::size_t MAX_PICTURE_FILE_BYTES = std::size_t{64} << 20;
    static constexpr std::size_t MAX_SOUND_FILE_BYTES = std::size_t{8} << 20;
    // The whole file; "" or no bytes when it cannot be read or is larger than `limit` (the failure is
    // logged once per call).
    std::string readText(const std::string& name, std::size_t limit = MAX_TEXT_FILE_BYTES) const;
    std::vector<std::uint8_t> readBytes(const std::string& name,
                                        std::size_t limit = MAX_TEXT_FILE_BYTES) const;
    // The whole file into `out`; false when it cannot be read or is larger than `limit`, with the reason
    // (naming the file) logged, or handed to `failure` instead when one is given.
    bool readFile(const std::string& name, std::string& out, std::string* failure = nullptr,
                  std::size_t limit = MAX_TEXT_FILE_BYTES) const;

    // Directory for files the game writes, with a trailing '/'; created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    // Writes a whole file in one go (temporary file, flush, rename, then the folder flushed so that the
    // rename itself survives a crash). True on success. On failure the temporary file is removed and the
    // reason (with the system's error text) is logged in one line naming the file, or handed to `failure`
    // instead when one is given, for a caller that reports it in its own words.
    static bool writeFileAtomically(const std::string& path, const std::string& contents,
                                    std::string* failure = nullptr);
    static bool createDirectories(const std::string& path);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    Files();

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

} // namespace engine

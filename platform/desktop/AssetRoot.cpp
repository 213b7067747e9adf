/*
 * Finds the folder with the game's assets. locate takes a folder the user chose or else the first
 * of candidates that passes holdsGame, and reports failure as an empty string with the reason in
 * error.
 */
#include "AssetRoot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// A build tree sits at most this deep under the source tree (build/<preset>/platform/desktop).
constexpr int kLevelsAboveProgram = 4;

// Normalizing works on the text alone and folds "..", so that candidates can spot one folder
// reached by two routes. If no absolute path can be made, the folder is used as given.
std::string absoluteFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);
    return (ec ? folder : absolute).lexically_normal().string();
}

} // namespace

bool AssetRoot::holdsGame(const std::string& folder) {
    std::error_code ec;
    // With the error code, a folder that is missing or unreadable counts as false instead of
    // throwing.
    return fs::is_regular_file(fs::path(folder) / "data" / "config.json", ec);
}

// The order is the precedence, from the program's surroundings to the working directory.
std::vector<std::string> AssetRoot::candidates(const std::string& program) {
    std::vector<fs::path> folders;
    if (!program.empty()) {
        fs::path above = fs::path(program).parent_path();
        folders.push_back(above / "assets");
        folders.push_back(above / ".." / "share" / "vantrel" / "assets");
        // For /src/build/debug/platform/desktop/game the four steps reach /src/assets.
        // has_relative_path is false at the root, which ends the climb early.
        for (int level = 0; level < kLevelsAboveProgram && above.has_relative_path(); ++level) {
            above = above.parent_path();
            folders.push_back(above / "assets");
        }
    }
#ifdef VANTREL_SOURCE_ASSET_DIR
    folders.push_back(VANTREL_SOURCE_ASSET_DIR);
#endif
    folders.push_back("assets");
    std::vector<std::string> result;
    for (const fs::path& folder : folders) {
        std::string name = absoluteFolder(folder);
        if (std::find(result.begin(), result.end(), name) == result.end()) {
            result.push_back(std::move(name));
        }
    }
    return result;
}

std::string AssetRoot::locate(const std::string& chosen, const std::string& program, std::string& error) {
    // A chosen folder is final: if it fails, no candidate is tried, so a mistyped path is reported
    // rather than hidden by other assets.
    if (!chosen.empty()) {
        if (holdsGame(chosen)) {
            return absoluteFolder(chosen);
        }
        error = "\"" + absoluteFolder(chosen) +
                "\" is not the game's asset folder (it has no data/config.json); give the folder that "
                "holds data/config.json with --assets DIR";
        return "";
    }
    const std::vector<std::string> tried = candidates(program);
    for (const std::string& folder : tried) {
        if (holdsGame(folder)) {
            return folder;
        }
    }
    error = "no game assets found (no data/config.json in";
    for (std::size_t i = 0; i < tried.size(); ++i) {
        error += (i == 0 ? " \"" : ", \"") + tried[i] + "\"";
    }
    error += "); give the folder that holds data/config.json with --assets DIR";
    return "";
}

std::string AssetRoot::programPath() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read the result is empty, and candidates then
    // leaves out the folders around the program.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.string();
}

} // namespace desktop

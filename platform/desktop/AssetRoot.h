// AssetRoot: finds the folder the game's assets live in. A folder holds the game when it has
// data/config.json. A folder given with --assets is taken or refused as it is; without one the first
// folder holding the game is used among: `assets` beside the program and beside each of the folders
// above it (so a build tree finds the source tree it sits in), the installed `share/vantrel/assets`,
// the source tree the program was built from, and the working directory's `assets`.
// Uses: the C++ standard library, Linux's /proc/self/exe.
#pragma once

#include <string>
#include <vector>

namespace desktop {

class AssetRoot {
public:
    // True when `folder` holds data/config.json.
    static bool holdsGame(const std::string& folder);
    // The folders looked at without --assets, in order, each once; `program` is the running binary's
    // path (empty: none beside it).
    static std::vector<std::string> candidates(const std::string& program);
    // The folder to use, absolute: `chosen` when it holds the game, else (when `chosen` is empty) the
    // first candidate for `program` that does. Empty, with `error` set to one line naming what was tried
    // and how to point at the right folder, when there is none.
    static std::string locate(const std::string& chosen, const std::string& program, std::string& error);
    // The running binary's path; empty when the system does not say.
    static std::string programPath();
};

} // namespace desktop

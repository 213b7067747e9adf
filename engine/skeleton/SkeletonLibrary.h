// SkeletonLibrary: the process-wide register of skeletal animation files. Registering a file reads
// it once and makes its skeletons available by name; registering it again does nothing; unregistering
// forgets its skeletons (nodes already made from them keep their data). Uses Files to find and read
// files and SkeletonFileReader to understand them.
#pragma once

#include "base/RefPtr.h"
#include "skeleton/SkeletonData.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SkeletonLibrary {
public:
    // The stage's one SkeletonLibrary (core/Stage.h); only the stage makes and ends it.
    static SkeletonLibrary* getInstance();

    // Reads `file` (found through Files) unless it is registered already. True when the file is
    // registered afterwards; a missing or malformed file is one log line naming it and the fault, and
    // registers nothing. A skeleton name that an earlier file also holds now means this file's skeleton.
    bool addFile(const std::string& file);
    // Forgets the file and the skeletons it brought; nothing when it is not registered.
    void removeFile(const std::string& file);
    bool hasFile(const std::string& file) const;
    // The skeleton of that name from the registered files, or null.
    SkeletonData* getSkeletonData(const std::string& name) const;

private:
    friend class Stage;
    SkeletonLibrary() = default;
    // Files are known by their full path, so two names that find the same file are one registration.
    static std::string fileKey(const std::string& file);

    std::map<std::string, std::vector<RefPtr<SkeletonData>>> files_;
    std::map<std::string, RefPtr<SkeletonData>> armatures_;
};

} // namespace engine

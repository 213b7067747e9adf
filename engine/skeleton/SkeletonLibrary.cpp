/*
 * Keeps two maps in step: one from a file's full path to the skeletons it brought, one from a
 * skeleton's name to the one that name now means. Adding a file fills both only after it has
 * parsed, and removing it takes back what it still holds.
 */
#include "skeleton/SkeletonLibrary.h"

#include "base/Log.h"
#include "skeleton/SkeletonFileReader.h"
#include "system/Files.h"

namespace engine {

// A file that cannot be found is keyed by the name as given.
std::string SkeletonLibrary::fileKey(const std::string& file) {
    std::string full = Files::getInstance()->resolvePath(file);
    return full.empty() ? file : full;
}

bool SkeletonLibrary::addFile(const std::string& file) {
    std::string key = fileKey(file);
    if (files_.count(key)) {
        return true;
    }
    Files* files = Files::getInstance();
    if (files->resolvePath(file).empty()) {
        ENGINE_LOG_ERROR("skeleton file %s: not found", file.c_str());
        return false;
    }
    std::vector<RefPtr<SkeletonData>> armatures;
    std::string fault;
    std::vector<std::string> notes;
    if (!SkeletonFileReader::parse(files->readText(key), armatures, fault, &notes)) {
        ENGINE_LOG_ERROR("skeleton file %s: %s", file.c_str(), fault.c_str());
        return false;
    }
    for (const std::string& note : notes) {
        ENGINE_LOG_WARN("skeleton file %s: %s", file.c_str(), note.c_str());
    }
    // Replaces any earlier holder of the name. This must come before the move below, which empties
    // the list.
    for (const RefPtr<SkeletonData>& armature : armatures) {
        armatures_[armature->getName()] = armature;
    }
    files_[key] = std::move(armatures);
    return true;
}

void SkeletonLibrary::removeFile(const std::string& file) {
    auto entry = files_.find(fileKey(file));
    if (entry == files_.end()) {
        return;
    }
    // Only names that still mean this file's skeleton go; a later file may have taken a name over.
    for (const RefPtr<SkeletonData>& armature : entry->second) {
        // If files A and B both bring "hero" and B came later, removing A leaves the name with B.
        auto named = armatures_.find(armature->getName());
        if (named != armatures_.end() && named->second.get() == armature.get()) {
            armatures_.erase(named);
        }
    }
    files_.erase(entry);
}

bool SkeletonLibrary::hasFile(const std::string& file) const {
    return files_.count(fileKey(file)) > 0;
}

// The pointer is borrowed: a caller that keeps it must retain it, since removeFile drops the
// library's references.
SkeletonData* SkeletonLibrary::getSkeletonData(const std::string& name) const {
    auto named = armatures_.find(name);
    return named == armatures_.end() ? nullptr : named->second.get();
}

} // namespace engine

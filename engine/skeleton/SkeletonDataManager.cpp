/*
 * Keeps one process-wide register of skeleton files, made at first use. One map lists the
 * armatures each file brought, keyed by path; the other says which armature a name means now. A
 * file is parsed in full before either map changes, so a failed add leaves both as they were.
 */
#include "skeleton/SkeletonDataManager.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "skeleton/SkeletonFileReader.h"

namespace engine {

namespace {
SkeletonDataManager* instance = nullptr;
} // namespace

SkeletonDataManager* SkeletonDataManager::getInstance() {
    if (!instance) {
        instance = new SkeletonDataManager();
    }
    return instance;
}

void SkeletonDataManager::destroyInstance() {
    delete instance;
    // Clearing the pointer lets the next getInstance make a new manager instead of returning the
    // deleted one.
    instance = nullptr;
}

std::string SkeletonDataManager::fileKey(const std::string& file) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    return full.empty() ? file : full;
}

bool SkeletonDataManager::addArmatureFile(const std::string& file) {
    std::string key = fileKey(file);
    if (files_.count(key)) {
        return true;
    }
    FileUtils* files = FileUtils::getInstance();
    // fileKey falls back to the given name when nothing is found, so a missing file has to be
    // tested for separately.
    if (files->fullPathForFilename(file).empty()) {
        ENGINE_LOG_ERROR("skeleton file %s: not found", file.c_str());
        return false;
    }
    std::vector<RefPtr<ArmatureData>> armatures;
    std::string fault;
    if (!SkeletonFileReader::parse(files->getStringFromFile(key), armatures, fault)) {
        ENGINE_LOG_ERROR("skeleton file %s: %s", file.c_str(), fault.c_str());
        return false;
    }
    for (const RefPtr<ArmatureData>& armature : armatures) {
        armatures_[armature->getName()] = armature;
    }
    // The list is moved only after the loop above has read it for the names.
    files_[key] = std::move(armatures);
    return true;
}

void SkeletonDataManager::removeArmatureFile(const std::string& file) {
    auto entry = files_.find(fileKey(file));
    if (entry == files_.end()) {
        return;
    }
    // Only names that still mean this file's armature go; a later file may have taken a name over.
    for (const RefPtr<ArmatureData>& armature : entry->second) {
        auto named = armatures_.find(armature->getName());
        if (named != armatures_.end() && named->second.get() == armature.get()) {
            armatures_.erase(named);
        }
    }
    files_.erase(entry);
}

bool SkeletonDataManager::isArmatureFileAdded(const std::string& file) const {
    return files_.count(fileKey(file)) > 0;
}

// The caller gets no reference of its own; whoever keeps the pointer beyond removeArmatureFile
// must retain it.
ArmatureData* SkeletonDataManager::getArmatureData(const std::string& name) const {
    auto named = armatures_.find(name);
    return named == armatures_.end() ? nullptr : named->second.get();
}

} // namespace engine

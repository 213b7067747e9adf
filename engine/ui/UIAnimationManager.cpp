/*
 * Keeps one shared table of UI animations, keyed by layout file and then by animation name, and
 * starts, stops and lists them from it. Filling a file's entry first clears the old one through
 * removeAnimations. Play and stop both look up through getAnimation, so an unknown file and an
 * unknown name are treated alike. Animations still in the table are stopped before their entry
 * goes.
 */
#include "ui/UIAnimationManager.h"

#include "base/Log.h"

namespace engine {

namespace {
UIAnimationManager* instance = nullptr;
} // namespace

UIAnimationManager* UIAnimationManager::getInstance() {
    if (!instance) {
        instance = new UIAnimationManager();
    }
    return instance;
}

void UIAnimationManager::destroyInstance() {
    // Deleting null does nothing, and clearing the pointer lets the next getInstance begin with an
    // empty table.
    delete instance;
    instance = nullptr;
}

UIAnimationManager::~UIAnimationManager() {
    for (auto& [file, animations] : byFile_) {
        for (auto& [name, animation] : animations) {
            animation->stop();
        }
    }
}

void UIAnimationManager::setAnimations(const std::string& file, const std::vector<UIAnimation*>& animations) {
    removeAnimations(file);
    auto& named = byFile_[file];
    for (UIAnimation* animation : animations) {
        // When two animations in the list share a name, the later one takes the place of the
        // earlier.
        named[animation->getName()] = animation;
    }
}

UIAnimation* UIAnimationManager::getAnimation(const std::string& file, const std::string& name) const {
    auto fileIt = byFile_.find(file);
    if (fileIt == byFile_.end()) {
        return nullptr;
    }
    auto it = fileIt->second.find(name);
    return it == fileIt->second.end() ? nullptr : it->second.get();
}

std::vector<std::string> UIAnimationManager::getAnimationNames(const std::string& file) const {
    std::vector<std::string> names;
    if (auto it = byFile_.find(file); it != byFile_.end()) {
        for (const auto& [name, animation] : it->second) {
            names.push_back(name);
        }
    }
    return names;
}

bool UIAnimationManager::playAnimation(const std::string& file, const std::string& name,
                                       std::function<void()> onComplete) {
    UIAnimation* animation = getAnimation(file, name);
    if (!animation) {
        ENGINE_LOG_ERROR("layout file '%s' has no animation '%s' to play", file.c_str(), name.c_str());
        return false;
    }
    animation->play(std::move(onComplete));
    return true;
}

void UIAnimationManager::stopAnimation(const std::string& file, const std::string& name) {
    if (UIAnimation* animation = getAnimation(file, name)) {
        animation->stop();
    }
}

void UIAnimationManager::removeAnimations(const std::string& file) {
    auto it = byFile_.find(file);
    if (it == byFile_.end()) {
        return;
    }
    for (auto& [name, animation] : it->second) {
        // Erasing the entry only releases the table's own references, so an animation held
        // elsewhere would play on without this stop.
        animation->stop();
    }
    byFile_.erase(it);
}

} // namespace engine

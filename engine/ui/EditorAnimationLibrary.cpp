/*
 * Keeps animations in a map of maps, by file and then by name, and forwards play and stop requests
 * to the one found. The map holds references, so an animation stays alive while it is listed.
 * Every way out of the map for a whole file stops its animations first, because another holder
 * could otherwise keep one running.
 */
#include "ui/EditorAnimationLibrary.h"

#include "base/Log.h"

namespace engine {

EditorAnimationLibrary::~EditorAnimationLibrary() {
    for (auto& [file, animations] : byFile_) {
        for (auto& [name, animation] : animations) {
            animation->stop();
        }
    }
}

void EditorAnimationLibrary::setAnimations(const std::string& file,
                                           const std::vector<EditorAnimation*>& animations) {
    // Names missing from the new set must not survive from the old one, so the file's whole set
    // goes first.
    removeAnimations(file);
    auto& named = byFile_[file];
    for (EditorAnimation* animation : animations) {
        // If two animations share a name, the later one in the list takes the place.
        named[animation->getName()] = animation;
    }
}

EditorAnimation* EditorAnimationLibrary::getAnimation(const std::string& file,
                                                      const std::string& name) const {
    auto fileIt = byFile_.find(file);
    if (fileIt == byFile_.end()) {
        return nullptr;
    }
    auto it = fileIt->second.find(name);
    return it == fileIt->second.end() ? nullptr : it->second.get();
}

std::vector<std::string> EditorAnimationLibrary::getAnimationNames(const std::string& file) const {
    std::vector<std::string> names;
    if (auto it = byFile_.find(file); it != byFile_.end()) {
        for (const auto& [name, animation] : it->second) {
            names.push_back(name);
        }
    }
    return names;
}

bool EditorAnimationLibrary::playAnimation(const std::string& file, const std::string& name,
                                           std::function<void()> onComplete) {
    EditorAnimation* animation = getAnimation(file, name);
    if (!animation) {
        ENGINE_LOG_ERROR("layout file '%s' has no animation '%s' to play", file.c_str(), name.c_str());
        return false;
    }
    // On an animation that is already playing, this restarts it and replaces its callback, which
    // then does not run.
    animation->play(std::move(onComplete));
    return true;
}

void EditorAnimationLibrary::stopAnimation(const std::string& file, const std::string& name) {
    // An unknown name is passed over without a log, unlike in playAnimation.
    if (EditorAnimation* animation = getAnimation(file, name)) {
        animation->stop();
    }
}

void EditorAnimationLibrary::removeAnimations(const std::string& file) {
    auto it = byFile_.find(file);
    if (it == byFile_.end()) {
        return;
    }
    for (auto& [name, animation] : it->second) {
        animation->stop();
    }
    byFile_.erase(it);
}

} // namespace engine

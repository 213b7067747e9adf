// UIAnimationManager: the editor animations of every layout file read so far, by file and name. The
// layout reader hands each file's animations over when it builds the file's tree (a file read again
// replaces its earlier set). Playing a name the file does not have logs and does nothing.
// Uses: ui/UIAnimation.
#pragma once

#include "base/RefPtr.h"
#include "ui/UIAnimation.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class UIAnimationManager {
public:
    static UIAnimationManager* getInstance();
    // Stops and drops every animation.
    static void destroyInstance();

    void setAnimations(const std::string& file, const std::vector<UIAnimation*>& animations);
    // Null when the file has no animation of that name.
    UIAnimation* getAnimation(const std::string& file, const std::string& name) const;
    // False (logged) when the animation does not exist.
    // The names of a file's animations, in name order.
    std::vector<std::string> getAnimationNames(const std::string& file) const;
    bool playAnimation(const std::string& file, const std::string& name,
                       std::function<void()> onComplete = {});
    void stopAnimation(const std::string& file, const std::string& name);
    // Stops and drops the animations of one file.
    void removeAnimations(const std::string& file);

private:
    UIAnimationManager() = default;
    ~UIAnimationManager();

    std::map<std::string, std::map<std::string, RefPtr<UIAnimation>>> byFile_;
};

} // namespace engine

// EditorAnimationLibrary: the editor animations of every layout file read so far, by file and name. The
// layout reader hands each file's animations over when it builds the file's tree (a file read again
// replaces its earlier set). Playing a name the file does not have logs and does nothing.
// Uses: ui/EditorAnimation.
#pragma once

#include "base/RefPtr.h"
#include "ui/EditorAnimation.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class EditorAnimationLibrary {
public:
    // The stage's one EditorAnimationLibrary (core/Stage.h); only the stage makes and ends it. Ending it
    // stops and drops every animation.
    static EditorAnimationLibrary* getInstance();
    ~EditorAnimationLibrary();

    void setAnimations(const std::string& file, const std::vector<EditorAnimation*>& animations);
    // Null when the file has no animation of that name.
    EditorAnimation* getAnimation(const std::string& file, const std::string& name) const;
    // False (logged) when the animation does not exist.
    // The names of a file's animations, in name order.
    std::vector<std::string> getAnimationNames(const std::string& file) const;
    bool playAnimation(const std::string& file, const std::string& name,
                       std::function<void()> onComplete = {});
    void stopAnimation(const std::string& file, const std::string& name);
    // Stops and drops the animations of one file.
    void removeAnimations(const std::string& file);

private:
    friend class Stage;
    EditorAnimationLibrary() = default;

    std::map<std::string, std::map<std::string, RefPtr<EditorAnimation>>> byFile_;
};

} // namespace engine

// BoneData: one bone of a skeleton as a skeletal animation file describes it: its name, the bone it hangs
// from, its rest pose, its drawing order among its siblings and its displays (sheet frame names).
#pragma once

#include "skeleton/BonePose.h"

#include <string>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    // "" for a bone that hangs from the skeleton itself.
    std::string parent;
    // Index of the parent among the skeleton's bones, always lower than this bone's; -1 for none.
    int parentIndex = -1;
    // The rest pose, shown when no movement moves the bone.
    BonePose pose;
    int zOrder = 0;
    // Sheet frame names, in display index order.
    std::vector<std::string> displays;
    // The display shown at first; -1 shows none.
    int displayIndex = -1;
};

} // namespace engine

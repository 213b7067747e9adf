// FrameEventData: a named event that a movement raises when its play head passes a frame, on behalf of
// one bone.
#pragma once

#include <string>

namespace engine {

struct FrameEventData {
    int frame = 0;
    // Index of the bone among the skeleton's bones.
    int boneIndex = 0;
    std::string name;
};

} // namespace engine

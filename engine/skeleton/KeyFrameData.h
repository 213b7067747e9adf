// KeyFrameData: one key frame of a bone in a movement: the pose the bone has at that frame, whether it
// tweens towards the next key frame or holds until it, and the display it switches to.
#pragma once

#include "skeleton/BonePose.h"

namespace engine {

struct KeyFrameData {
    // The display index of a key frame that does not change the display.
    static constexpr int KEEP_DISPLAY = -2;

    int frame = 0;
    // Fields the file leaves out hold the bone's rest values.
    BonePose pose;
    // True: the pose moves linearly towards the next key frame; false: it holds until that frame.
    bool tween = true;
    // An index into the bone's displays, -1 for no display, or KEEP_DISPLAY.
    int displayIndex = KEEP_DISPLAY;
};

} // namespace engine

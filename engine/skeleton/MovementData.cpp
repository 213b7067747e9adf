#include "skeleton/MovementData.h"

#include <algorithm>

namespace engine {

int MovementData::keyFrameIndexAt(std::size_t bone, int frame) const {
    if (bone >= tracks.size()) {
        return -1;
    }
    const std::vector<KeyFrameData>& keys = tracks[bone];
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int value, const KeyFrameData& key) { return value < key.frame; });
    // With keys at frames 0, 10 and 20, frame 10 gives index 1 and frame -5 gives -1.
    return static_cast<int>(after - keys.begin()) - 1;
}

BonePose MovementData::poseAt(std::size_t bone, double head, const BonePose& rest) const {
    if (bone >= tracks.size() || tracks[bone].empty()) {
        return rest;
    }
    const std::vector<KeyFrameData>& keys = tracks[bone];
    if (head <= keys.front().frame) {
        return keys.front().pose;
    }
    auto after = std::upper_bound(keys.begin(), keys.end(), head,
                                  [](double value, const KeyFrameData& key) { return value < key.frame; });
    // The head is past the first key here, so a key before `after` exists.
    const KeyFrameData& from = *(after - 1);
    if (after == keys.end() || !from.tween) {
        return from.pose;
    }
    // The divisor is above zero because from.frame <= head < after->frame. Between keys 10 and 20,
    // head 12.5 gives t = 0.25.
    double t = (head - from.frame) / static_cast<double>(after->frame - from.frame);
    return from.pose.lerp(after->pose, static_cast<float>(t));
}

} // namespace engine

// MovementData: one movement (a named animation) of a skeleton: its length in frames, its frame rate,
// its default loop and blend settings, each bone's key frames and the frame events, and the pose of a bone
// at any point of the play head.
#pragma once

#include "skeleton/BonePose.h"
#include "skeleton/FrameEventData.h"
#include "skeleton/KeyFrameData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct MovementData {
    std::string name;
    // Frames 0 to frameCount - 1; a movement that does not loop completes when the play head leaves the last.
    int frameCount = 1;
    // Frames per second.
    float frameRate = 60.0f;
    bool loop = false;
    // Frames over which the previous pose fades into this movement when a play asks for the default.
    int blendFrames = 0;
    // Key frames per bone (indexed like the skeleton's bones) in rising frame order; an empty list leaves
    // the bone at its rest pose.
    std::vector<std::vector<KeyFrameData>> tracks;
    // In frame order; events of one frame keep the file's order.
    std::vector<FrameEventData> events;

    // The index of the last key frame of `bone` at or before `frame`, or -1 when there is none (the bone
    // then holds its first key frame's pose).
    int keyFrameIndexAt(std::size_t bone, int frame) const;
    // The pose of `bone` with the play head at `head` frames; `rest` when the bone has no key frames.
    BonePose poseAt(std::size_t bone, double head, const BonePose& rest) const;
    // The index of the bone's last key frame at or before `at` (-1 before the first), found by walking
    // from `near`, an earlier answer: a head that moves on by a frame costs a step, not a search.
    int keyFrameIndexNear(std::size_t bone, double at, int near) const {
        if (bone >= tracks.size()) {
            return -1;
        }
        const std::vector<KeyFrameData>& keys = tracks[bone];
        const int last = static_cast<int>(keys.size()) - 1;
        int key = near < -1 ? -1 : near > last ? last : near;
        while (key >= 0 && keys[static_cast<std::size_t>(key)].frame > at) {
            --key;
        }
        while (key < last && keys[static_cast<std::size_t>(key + 1)].frame <= at) {
            ++key;
        }
        return key;
    }
    // poseAt for a head whose key frame index (keyFrameIndexNear) is already known.
    BonePose poseAtKey(std::size_t bone, int key, double head, const BonePose& rest) const;
};

} // namespace engine

// MovementData: one movement (a named animation) of a skeleton: its length in frames, its frame rate,
// its default loop and blend settings, each bone's key frames and the frame events, and the pose of a bone
// at any point of the play head.
#pragma once

#include "skeleton/BonePose.h"
#include "skeleton/FrameEventData.h"
#include "skeleton/KeyFrameData.h"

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

    // For a caller that holds a bone's `count` key frames (`keys`, null when there are none): the index
    // of the last key frame at or before `at` (-1 before the first: the bone then holds its first key
    // frame's pose), found by walking from `near`, an earlier answer, so that a head that moves on by a
    // frame costs a step, not a search.
    static int keyIndexNear(const KeyFrameData* keys, int count, double at, int near) {
        int key = near < -1 ? -1 : near >= count ? count - 1 : near;
        while (key >= 0 && keys[key].frame > at) {
            --key;
        }
        while (key + 1 < count && keys[key + 1].frame <= at) {
            ++key;
        }
        return key;
    }
    // The pose of a bone with the play head at `head` frames, whose key frame index there (keyIndexNear)
    // is `key`; `rest` when the bone has no key frames.
    static BonePose poseAtKey(const KeyFrameData* keys, int count, int key, double head,
                              const BonePose& rest) {
        if (count == 0) {
            return rest;
        }
        if (key < 0 || head <= keys[0].frame) {
            return keys[0].pose;
        }
        const KeyFrameData& from = keys[key];
        if (key + 1 == count || !from.tween) {
            return from.pose;
        }
        const KeyFrameData& to = keys[key + 1];
        const double t = (head - from.frame) / static_cast<double>(to.frame - from.frame);
        return from.pose.lerp(to.pose, static_cast<float>(t));
    }
};

} // namespace engine

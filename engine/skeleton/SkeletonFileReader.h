// SkeletonFileReader: turns the text of a skeletal animation file (the engine's JSON format, described in
// docs/formats.md) into skeleton data. It checks everything the skeleton and its player rely on, so that
// what it returns can be played without further checks; the first fault it finds is described and
// nothing is returned. Uses: base/FieldReader, platform/JsonRecord, RapidJSON.
#pragma once

#include "base/RefPtr.h"
#include "skeleton/SkeletonData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonFileReader {
public:
    // Value of the file's "format" key.
    static constexpr const char* FORMAT = "vantrel-skeleton";
    // The only "version" this reader knows.
    static constexpr int VERSION = 1;
    // Bounds of a movement's length and frame rate, which keep one frame's work bounded.
    static constexpr int MAX_FRAMES = 100000;
    // A movement slower than one frame a second never seems to move (the game's run at 30 and 60).
    static constexpr float MIN_FRAME_RATE = 1.0f;
    static constexpr float MAX_FRAME_RATE = 1000.0f;
    // Bounds of what one file holds, which keep its reading and its memory in proportion to the game's
    // own files (at most 15 bones, 9 movements and 341 key frames a movement): bones and movements of an
    // armature, and key frames of the whole file.
    static constexpr unsigned MAX_BONES = 1000;
    static constexpr unsigned MAX_MOVEMENTS = 1000;
    static constexpr std::size_t MAX_KEY_FRAMES = 200000;
    // Bounds of a pose's numbers (points, degrees, factors): values beyond are moved to the nearest bound,
    // so that poses and the tweens between them stay finite and within what a node draws.
    static constexpr float MAX_POSITION = 16384.0f;
    static constexpr float MAX_ROTATION = 360000.0f;
    static constexpr float MAX_SCALE = 1000.0f;

    // The skeletons of `text` in file order. False when the text is not a valid file: `fault` then says
    // what is wrong and where in one line, and `armatures` is left empty. A pose number beyond its bound
    // is no fault: the nearest bound is used, and `notes` (when given) gets one line for it naming the
    // place, the key and the bound.
    static bool parse(std::string_view text, std::vector<RefPtr<SkeletonData>>& armatures, std::string& fault,
                      std::vector<std::string>* notes = nullptr);
};

} // namespace engine

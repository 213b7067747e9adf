// SkeletonFileReader: turns the text of a skeletal animation file (the engine's JSON format, described in
// docs/formats.md) into skeleton data. It checks everything the skeleton and its player rely on, so that
// what it returns can be played without further checks; the first fault it finds is described and
// nothing is returned. Uses: base/FieldReader, platform/JsonRecord, RapidJSON.
#pragma once

#include "base/RefPtr.h"
#include "skeleton/SkeletonData.h"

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
    static constexpr float MAX_FRAME_RATE = 1000.0f;

    // The skeletons of `text` in file order. False when the text is not a valid file: `fault` then says
    // what is wrong and where in one line, and `armatures` is left empty.
    static bool parse(std::string_view text, std::vector<RefPtr<SkeletonData>>& armatures,
                      std::string& fault);
};

} // namespace engine

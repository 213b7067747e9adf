// PhotoFile: checks of a photo the game saved: the picture decoded from its file, and how much of the
// watermark sits in its lower right corner as the watermark picture has it.
#pragma once

#include "base/RefPtr.h"
#include "render/Bitmap.h"

#include <string>

namespace e2e {

// The decoded picture file, or null (with a test failure naming the file) when it is no picture.
engine::RefPtr<engine::Bitmap> DecodePicture(const std::string& path);

struct WatermarkMatch {
    int opaque = 0;   // opaque pixels of the watermark picture
    int matching = 0; // of those, the ones the photo shows unchanged in its lower right corner
};
WatermarkMatch MatchWatermark(const engine::Bitmap& photo);

} // namespace e2e

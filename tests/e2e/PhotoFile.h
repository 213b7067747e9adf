// PhotoFile: checks of a photo the game saved: the picture decoded from its file, and how much of the
// watermark sits in its lower right corner as the watermark picture has it.
#pragma once

#include "PhotoCheck.h"

#include "base/RefPtr.h"
#include "render/Bitmap.h"

#include <string>

namespace e2e {

// The decoded picture file, or null (with a test failure naming the file) when it is no picture.
engine::RefPtr<engine::Bitmap> DecodePicture(const std::string& path);

using WatermarkMatch = desktop::PhotoCheck::WatermarkMatch;
// The shipped watermark matched against the photo's lower right corner.
WatermarkMatch MatchWatermark(const engine::Bitmap& photo);

} // namespace e2e

/*
 * Reads a picture file whole into memory and decodes it from there; the watermark goes through the
 * same decoding before it is compared with a photo.
 */
#include "PhotoFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace e2e {

engine::RefPtr<engine::Bitmap> DecodePicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::RefPtr<engine::Bitmap> picture = engine::Bitmap::create();
    if (!picture->initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                    path)) {
        ADD_FAILURE() << path << " does not decode";
        return {};
    }
    return picture;
}

WatermarkMatch MatchWatermark(const engine::Bitmap& photo) {
    const engine::RefPtr<engine::Bitmap> logo =
        DecodePicture(std::string(VANTREL_ASSET_DIR) + "/ui/snapshot/logo.png");
    // A logo that does not decode has already been recorded as a test failure, so a default match
    // is enough here.
    return logo ? desktop::PhotoCheck::matchWatermark(photo, *logo) : WatermarkMatch{};
}

} // namespace e2e

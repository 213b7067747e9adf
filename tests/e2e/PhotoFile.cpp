#include "PhotoFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    WatermarkMatch match;
    const engine::RefPtr<engine::Bitmap> logo =
        DecodePicture(std::string(VANTREL_ASSET_DIR) + "/ui/snapshot/logo.png");
    if (!logo) {
        return match;
    }
    const int left = photo.getWidth() - logo->getWidth();
    const int top = photo.getHeight() - logo->getHeight();
    for (int y = 0; y < logo->getHeight(); ++y) {
        for (int x = 0; x < logo->getWidth(); ++x) {
            const auto want = logo->getPixel(x, y);
            if (want.a != 255) {
                continue;
            }
            ++match.opaque;
            const auto got = photo.getPixel(left + x, top + y);
            match.matching += std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 &&
                                      std::abs(got.b - want.b) <= 3
                                  ? 1
                                  : 0;
        }
    }
    return match;
}

} // namespace e2e

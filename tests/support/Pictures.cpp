/*
 * Writes solid PNGs and sprite sheets for tests to load. writeSolidSheet() places the frames from
 * left to right, building their plist entries as it goes, then has writeSolidPicture() make a PNG
 * of the resulting size and writes the plist that names it.
 */
#include "support/Pictures.h"

#include "render/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

void writeSolidPicture(const TempDir& dir, const std::string& name, int width, int height,
                       engine::Color4B color) {
    std::vector<engine::Color4B> pixels(static_cast<std::size_t>(width * height), color);
    dir.write(name, ""); // creates the folders on the way
    engine::Bitmap* image = engine::Bitmap::create();
    ASSERT_TRUE(
        image->initWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, false));
    ASSERT_TRUE(image->saveToFile(dir.path() + name));
}

void writeSolidSheet(const TempDir& dir, const std::string& plist,
                     const std::vector<std::pair<std::string, engine::Size>>& frames) {
    int width = 0;
    int height = 1;
    std::string entries;
    // `width` is the x of the next frame and ends as the sheet's width: sizes 10 × 20 and 30 × 5
    // get x 0 and 10, on a sheet of 40 × 20.
    for (const auto& [name, size] : frames) {
        int w = static_cast<int>(size.width);
        int h = static_cast<int>(size.height);
        std::string rect =
            "{{" + std::to_string(width) + ",0},{" + std::to_string(w) + "," + std::to_string(h) + "}}";
        std::string sizeText = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
        entries += "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                   "<key>sourceColorRect</key><string>{{0,0}," +
                   sizeText + "}</string><key>sourceSize</key><string>" + sizeText + "</string></dict>";
        width += w;
        height = std::max(height, h);
    }
    std::string picture = plist.substr(0, plist.rfind('.')) + ".png";
    // With no frames the width is still 0, so a 1 × 1 picture is written.
    writeSolidPicture(dir, picture, std::max(width, 1), height);
    // Without a '/', rfind() gives npos, and npos + 1 wraps to 0, which keeps the whole name;
    // ui/a.png becomes a.png.
    std::string pictureName = picture.substr(picture.rfind('/') + 1);
    dir.write(plist, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + entries +
                         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                         "<key>textureFileName</key><string>" +
                         pictureName + "</string></dict></dict></plist>");
}

} // namespace testing_support

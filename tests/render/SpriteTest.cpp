/*
 * Writes tiny pictures and sheets from code, draws sprites made from them and compares single
 * pixels of the finished frame, or the captured log, with values worked out by hand. The sheet
 * tests share one order of calls: write the files, register the sheet with the sheet library, and
 * only then create sprites by frame name, because names are looked up in the registered sheets.
 * The drawing tests enlarge very small pictures, so that each source pixel covers a block whose
 * centre can be read without touching an edge. The remaining tests cover decoding of JPEG data and
 * how long the texture library keeps a picture.
 */
#include "scene/Sprite.h"
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "render/TextureLibrary.h"
#include "scene/SheetLibrary.h"
#include "scene/SolidLayer.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// A 2 × 4 picture in four quadrants: red and green on top, blue and white below.
Color4B quadrantColor(int column, int row) {
    // Four different colours make a wrong turn or mirroring show up as a wrong colour in at least
    // one quadrant.
    if (row < 2) {
        return column == 0 ? kRed : kGreen;
    }
    return column == 0 ? kBlue : kWhite;
}

// Builds the property-list entry of one frame. The size in the frame string is that of the upright
// picture even when rotated is true: {{4,0},{2,4}} then covers 4 × 2 pixels of the sheet. The
// source size is fixed at 2 × 4, so pass only frames of that size.
std::string frameEntry(const std::string& name, const std::string& frame, bool rotated) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{2,4}}</string><key>sourceSize</key><string>{2,4}</"
           "string>"
           "</dict>";
}

class SpriteTest : public testing_support::RenderTest {
protected:
    // An 8 × 4 sheet: the quadrant picture upright at (0, 0) and turned 90° clockwise at (4, 0).
    void writeSheet() {
        // Rows are stored one after another, 8 pixels each. Columns 2 and 3 stay transparent and
        // separate the two copies of the picture.
        std::vector<Color4B> pixels(8 * 4, Color4B::TRANSPARENT);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 2; ++column) {
                // For column 1, row 0 (green) the upright copy goes to index 1, and the turned
                // copy to 1 * 8 + 4 + 3 = 15, which is sheet column 7, row 1.
                pixels[row * 8 + column] = quadrantColor(column, row);
                // Clockwise: the picture's row r lands in column (height - 1 - r), its column c in row c.
                pixels[column * 8 + 4 + (3 - row)] = quadrantColor(column, row);
            }
        }
        writePicture("sheet.png", 8, 4, pixels);
        assets_.write("sheet.plist",
                      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                          frameEntry("upright.png", "{{0,0},{2,4}}", false) +
                          frameEntry("turned.png", "{{4,0},{2,4}}", true) +
                          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    }

    // Draws a frame scaled by 8 (a 16 × 32 picture with its lower-left corner at (8, 8)) and checks the
    // centre of each quadrant.
    void expectUprightQuadrants(const std::string& frameName) {
        // A null sprite ends only this helper, not the test that called it, so the caller still
        // goes on to its next frame name.
        Sprite* sprite = Sprite::createFromFrameName(frameName);
        ASSERT_NE(sprite, nullptr);
        // With nearest-pixel filtering each source pixel becomes a hard-edged 8 × 8 block instead
        // of blending into its neighbours.
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(8, 8);
        sprite->setScale(8);
        Bitmap* frame = gl_->drawFrame(sprite);
        // Bitmap rows count from the top: the picture spans rows 24 to 55 of the 64-row frame.
        EXPECT_TRUE(colorNear(frame->getPixel(12, 32), kRed)) << frameName;
        // The picture spans columns 8 to 23, so its halves are centred near columns 12 and 20. Its
        // upper half is rows 24 to 39 and its lower half rows 40 to 55, hence rows 32 and 48.
        EXPECT_TRUE(colorNear(frame->getPixel(20, 32), kGreen)) << frameName;
        EXPECT_TRUE(colorNear(frame->getPixel(12, 48), kBlue)) << frameName;
        EXPECT_TRUE(colorNear(frame->getPixel(20, 48), kWhite)) << frameName;
        EXPECT_TRUE(colorNear(frame->getPixel(4, 4), Color4B::TRANSPARENT)) << frameName;
    }
};

TEST_F(SpriteTest, SheetFramesShowUprightIncludingRotatedFrame) {
    writeSheet();
    ASSERT_TRUE(SheetLibrary::getInstance()->addSheet("sheet.plist"));
    SheetFrame* turned = SheetLibrary::getInstance()->findFrame("turned.png");
    ASSERT_NE(turned, nullptr);
    // The frame must remember that it is stored turned, yet report the upright size of 2 × 4
    // rather than the 4 × 2 it takes up in the sheet.
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOriginalSize(), Size(2, 4));
    expectUprightQuadrants("upright.png");
    expectUprightQuadrants("turned.png");
}

TEST_F(SpriteTest, FlipMirrorsTheRotatedFrame) {
    writeSheet();
    ASSERT_TRUE(SheetLibrary::getInstance()->addSheet("sheet.plist"));
    Sprite* sprite = Sprite::createFromFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    sprite->getTexture()->setAliasTexParameters();
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(8, 8);
    sprite->setScale(8);
    // Both flips together amount to a half turn, so each quadrant shows the colour of the one
    // diagonally opposite: white, last in the picture, comes out at the top left. The flips must
    // act on the upright picture, not on the turned pixels in the sheet.
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    Bitmap* frame = gl_->drawFrame(sprite);
    EXPECT_TRUE(colorNear(frame->getPixel(12, 32), kWhite));
    EXPECT_TRUE(colorNear(frame->getPixel(20, 32), kBlue));
    EXPECT_TRUE(colorNear(frame->getPixel(12, 48), kGreen));
    EXPECT_TRUE(colorNear(frame->getPixel(20, 48), kRed));
}

TEST_F(SpriteTest, MalformedSheetsAreReportedAndSkipped) {
    writeSheet();
    assets_.write("broken.plist", "<plist><dict><key>frames</key>");
    // One sheet mixes a good frame with two bad ones. The outside.png frame starts at column 7 and
    // is 2 wide, so it ends at 9 in a picture 8 wide; junk.png has a rectangle without a size.
    assets_.write(
        "bad-frame.plist",
        "<plist><dict><key>frames</key><dict>" + frameEntry("inside.png", "{{0,0},{2,4}}", false) +
            frameEntry("outside.png", "{{7,0},{2,4}}", false) +
            "<key>junk.png</key><dict><key>frame</key><string>{{0,0}}</string></dict></dict>"
            "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
            "<string>sheet.png</string></dict></dict></plist>");
    assets_.write("no-picture.plist",
                  "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                  "<key>textureFileName</key><string>missing.png</string></dict></dict></plist>");
    // The capture has to exist before the first load, since the messages checked below are logged
    // during the loads.
    testing_support::LogCapture log;
    SheetLibrary* cache = SheetLibrary::getInstance();
    EXPECT_FALSE(cache->addSheet("broken.plist"));
    EXPECT_TRUE(log.contains("broken.plist: property list is not well-formed XML"));
    EXPECT_FALSE(cache->addSheet("no-picture.plist"));
    EXPECT_TRUE(log.contains("missing.png: picture not found"));
    // Bad frames do not fail the whole sheet: it registers, keeps inside.png and reports each
    // frame it drops.
    EXPECT_TRUE(cache->addSheet("bad-frame.plist"));
    EXPECT_NE(cache->findFrame("inside.png"), nullptr);
    EXPECT_EQ(cache->findFrame("outside.png"), nullptr);
    EXPECT_TRUE(log.contains("frame \"outside.png\" lies outside its 8x4 picture"));
    EXPECT_TRUE(log.contains("frame \"junk.png\" is malformed"));
    EXPECT_EQ(Sprite::createFromFrameName("outside.png"), nullptr);
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_TRUE(log.contains("nothing.png: picture not found"));
}

TEST_F(SpriteTest, ColourAndOpacityTintPremultipliedPictures) {
    writePicture("white.png", 1, 1, {kWhite});
    Sprite* sprite = Sprite::create("white.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2::ZERO);
    // One pixel scaled by 64 from the lower-left corner fills the whole frame, so the pixel read
    // at the middle is far from any edge.
    sprite->setScale(64);
    sprite->setColor(Color3B{255, 128, 0});
    // Half opacity scales the colour as well as the alpha: 255 * 128 / 255 = 128 for red, and 128
    // * 128 / 255, about 64, for green.
    sprite->setOpacity(128);
    Bitmap* frame = gl_->drawFrame(sprite);
    // Over transparent black with premultiplied over-compositing the frame holds the premultiplied tint.
    EXPECT_TRUE(colorNear(frame->getPixel(32, 32), Color4B(128, 64, 0, 128)));
}

TEST_F(SpriteTest, JpegPicturesDecodeOpaque) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 16 * 16; ++i) {
        rgb.insert(rgb.end(), {200, 120, 40});
    }
    std::vector<std::uint8_t> jpeg;
    // The writer may deliver its output in several pieces, so the callback appends each one to the
    // vector passed as context.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, 16, 16, 3, rgb.data(), 95);
    Bitmap* image = Bitmap::create();
    ASSERT_TRUE(image->initWithImageData(jpeg.data(), jpeg.size(), "solid.jpg"));
    EXPECT_EQ(image->getWidth(), 16);
    // JPEG is lossy, so the colour may differ slightly, here by up to 4. The format has no alpha,
    // and the decoded picture must come out opaque.
    EXPECT_TRUE(colorNear(image->getPixel(8, 8), Color4B(200, 120, 40, 255), 4));

    testing_support::LogCapture log;
    // Keeping only the first third leaves a valid beginning with missing picture data, which must
    // be refused rather than returned half decoded.
    jpeg.resize(jpeg.size() / 3);
    EXPECT_FALSE(Bitmap::create()->initWithImageData(jpeg.data(), jpeg.size(), "cut.jpg"));
    EXPECT_TRUE(log.contains("cut.jpg: picture cannot be decoded"));
}

TEST_F(SpriteTest, TextureLibrarySharesRemovesAndDropsUnused) {
    writePicture("a.png", 1, 1, {kRed});
    TextureLibrary* cache = TextureLibrary::getInstance();
    Texture* texture = cache->load("a.png");
    ASSERT_NE(texture, nullptr);
    // A second load of the same name returns the same object, not another copy.
    EXPECT_EQ(cache->load("a.png"), texture);
    EXPECT_EQ(cache->find("a.png"), texture);
    cache->removeByKey("a.png");
    EXPECT_EQ(cache->find("a.png"), nullptr);

    Texture* kept = cache->load("a.png");
    // This extra reference stands for a user of the texture outside the library, and is given back
    // at the end of the test.
    kept->retain();
    writePicture("b.png", 1, 1, {kBlue});
    cache->load("b.png");
    // References still waiting in the pool would count as users, so they are dropped first; after
    // that nothing but the library holds b.png, and removeUnused can let it go.
    AutoreleasePool::framePool().clear();
    cache->removeUnused();
    EXPECT_EQ(cache->find("a.png"), kept);
    EXPECT_EQ(cache->find("b.png"), nullptr);
    kept->release();
}

} // namespace

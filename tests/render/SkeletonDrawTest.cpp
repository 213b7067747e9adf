#include "render/Bitmap.h"
#include "scene/SheetLibrary.h"
#include "scene/Sprite.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLibrary.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

class SkeletonDrawTest : public testing_support::RenderTest {
protected:
    // A 2 × 1 sheet with a red and a green one-pixel frame.
    void writeSheet() {
        writePicture("dots.png", 2, 1, {kRed, kGreen});
        auto frame = [](const std::string& name, int x) {
            return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                   ",0},{1,1}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                   "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key>"
                   "<string>{1,1}</string></dict>";
        };
        assets_.write("dots.plist",
                      "<plist><dict><key>frames</key><dict>" + frame("red.png", 0) + frame("green.png", 1) +
                          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>dots.png</string></dict></dict></plist>");
    }
};

TEST_F(SkeletonDrawTest, FrameDisplaysDrawWhereTheirBonesStand) {
    writeSheet();
    ASSERT_TRUE(SheetLibrary::getInstance()->addSheet("dots.plist"));
    // One 8 × 8 square bone at (16, 16) showing the red frame; at frame 1 of "move" it shows the green
    // frame at (40, 16).
    assets_.write("box.json", R"({"format": "vantrel-skeleton", "version": 1, "armatures": [{"name": "box",
        "bones": [{"name": "body", "x": 16, "y": 16, "scaleX": 8, "scaleY": 8,
                   "displays": ["red.png", "green.png"]}],
        "movements": [{"name": "move", "frames": 2,
                       "bones": {"body": [{"frame": 0}, {"frame": 1, "x": 40, "display": 1, "tween": false}]}}]}]})");
    ASSERT_TRUE(SkeletonLibrary::getInstance()->addFile("box.json"));
    Skeleton* armature = Skeleton::create("box");
    ASSERT_NE(armature, nullptr);
    for (Node* display :
         {armature->getBone("body")->getDisplay(0), armature->getBone("body")->getDisplay(1)}) {
        ASSERT_STREQ(display->getTypeName(), "Sprite");
        // Nearest-pixel filtering keeps the neighbouring frame of the sheet out of the square.
        static_cast<Sprite*>(display)->getTexture()->setAliasTexParameters();
    }

    // Bitmap rows count from the top: y = 16 is row 47 of the 64-row frame.
    Bitmap* frame = gl_->drawFrame(armature);
    EXPECT_TRUE(colorNear(frame->getPixel(16, 47), kRed));
    EXPECT_TRUE(colorNear(frame->getPixel(40, 47), Color4B::TRANSPARENT));

    armature->getPlayer()->play("move");
    armature->getPlayer()->pauseAtFrame(1);
    frame = gl_->drawFrame(armature);
    EXPECT_TRUE(colorNear(frame->getPixel(40, 47), kGreen));
    EXPECT_TRUE(colorNear(frame->getPixel(16, 47), Color4B::TRANSPARENT));

    // The skeleton's opacity fades its displays.
    armature->setOpacity(0);
    frame = gl_->drawFrame(armature);
    EXPECT_TRUE(colorNear(frame->getPixel(40, 47), Color4B::TRANSPARENT));
}

TEST_F(SkeletonDrawTest, ASwappedDisplayStaysBehindTheChildBones) {
    writeSheet();
    ASSERT_TRUE(SheetLibrary::getInstance()->addSheet("dots.plist"));
    // A red 16 × 16 parent with a green 8 × 8 child bone over its middle and a green 4 × 4 child bone of
    // a negative z-order under its left edge.
    assets_.write("pair.json", R"({"format": "vantrel-skeleton", "version": 1, "armatures": [{"name": "pair",
        "bones": [{"name": "face", "x": 24, "y": 24, "scaleX": 16, "scaleY": 16, "displays": ["red.png", "green.png"]},
                  {"name": "eye", "parent": "face", "scaleX": 0.5, "scaleY": 0.5, "displays": ["green.png"]},
                  {"name": "back", "parent": "face", "x": -0.25, "z": -1, "scaleX": 0.25, "scaleY": 0.25,
                   "displays": ["green.png"]}],
        "movements": [{"name": "still", "frames": 1, "bones": {}}]}]})");
    ASSERT_TRUE(SkeletonLibrary::getInstance()->addFile("pair.json"));
    Skeleton* armature = Skeleton::create("pair");
    ASSERT_NE(armature, nullptr);
    Bone* face = armature->getBone("face");
    face->changeDisplayWithIndex(1);
    face->getDisplayNode()->setColor({0, 0, 255});
    face->changeDisplayWithIndex(0);
    Bitmap* frame = gl_->drawFrame(armature);
    // Row 39 is y = 24: the middle shows the child's green, the edge the parent's red over the child
    // behind it.
    EXPECT_TRUE(colorNear(frame->getPixel(24, 39), kGreen));
    EXPECT_TRUE(colorNear(frame->getPixel(18, 39), kRed));
}

} // namespace

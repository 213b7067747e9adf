// Widgets on real pixels: panel backgrounds and clipping, pictures, button looks, cascading opacity, text.
#include "scene/Image.h"
#include "scene/TextureCache.h"
#include "support/HeadlessGL.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kNone = Color4B::TRANSPARENT;

class WidgetDrawingTest : public testing_support::RenderTest {
protected:
    void solid(const std::string& name, int width, int height, Color4B color) {
        writePicture(name, width, height,
                     std::vector<Color4B>(static_cast<std::size_t>(width * height), color));
    }

    // The pixel at design point (x, y), origin bottom left, in the 64 × 64 frame.
    static Color4B at(Image* frame, int x, int y) { return frame->getPixel(x, 63 - y); }
};

TEST_F(WidgetDrawingTest, PanelFillsItsBoxWithItsBackgroundColourBehindItsChildren) {
    Layout* panel = Layout::create();
    panel->setContentSize({32, 32});
    panel->setPosition(8, 8);
    panel->setBackGroundColor({255, 0, 0});
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    solid("blue.png", 8, 8, kBlue);
    ImageView* image = ImageView::create("blue.png");
    image->setPosition(16, 16); // centred at world (24, 24)
    panel->addChild(image);

    Image* frame = gl_->drawFrame(panel);
    EXPECT_TRUE(colorNear(at(frame, 12, 12), kRed));
    EXPECT_TRUE(colorNear(at(frame, 24, 24), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 4, 4), kNone));
    EXPECT_TRUE(colorNear(at(frame, 44, 20), kNone));
}

TEST_F(WidgetDrawingTest, ClippingPanelCutsItsChildrenAtItsBox) {
    solid("green.png", 40, 40, kGreen);
    Layout* panel = Layout::create();
    panel->setContentSize({20, 20});
    panel->setPosition(10, 10);
    ImageView* image = ImageView::create("green.png");
    image->setPosition(10, 10); // covers world (0, 0)–(40, 40)
    panel->addChild(image);

    Image* unclipped = gl_->drawFrame(panel);
    EXPECT_TRUE(colorNear(at(unclipped, 35, 35), kGreen));

    panel->setClippingEnabled(true);
    Image* clipped = gl_->drawFrame(panel);
    EXPECT_TRUE(colorNear(at(clipped, 20, 20), kGreen));
    EXPECT_TRUE(colorNear(at(clipped, 35, 35), kNone));
    EXPECT_TRUE(colorNear(at(clipped, 5, 20), kNone));
}

TEST_F(WidgetDrawingTest, ButtonShowsThePictureOfItsLookAndZoomsWhilePressed) {
    solid("normal.png", 20, 20, kBlue);
    solid("pressed.png", 20, 20, kYellow);
    solid("off.png", 20, 20, kRed);
    Button* button = Button::create("normal.png", "pressed.png", "off.png");
    button->setPosition(32, 32); // box (22, 22)–(42, 42)
    button->setZoomScale(0.5f);

    EXPECT_TRUE(colorNear(at(gl_->drawFrame(button), 32, 32), kBlue));
    button->setHighlighted(true);
    Image* pressed = gl_->drawFrame(button);
    EXPECT_TRUE(colorNear(at(pressed, 32, 32), kYellow));
    // 1.5 times as large around the centre: (17, 17)–(47, 47).
    EXPECT_TRUE(colorNear(at(pressed, 19, 32), kYellow));
    button->setHighlighted(false);
    button->setEnabled(false);
    Image* disabled = gl_->drawFrame(button);
    EXPECT_TRUE(colorNear(at(disabled, 32, 32), kRed));
    EXPECT_TRUE(colorNear(at(disabled, 19, 32), kNone));
}

TEST_F(WidgetDrawingTest, FadingAPanelFadesItsPicturesToo) {
    solid("green.png", 16, 16, kGreen);
    Layout* panel = Layout::create();
    panel->setContentSize({64, 64});
    ImageView* image = ImageView::create("green.png");
    image->setPosition(32, 32);
    panel->addChild(image);
    panel->setOpacity(0);
    EXPECT_TRUE(colorNear(at(gl_->drawFrame(panel), 32, 32), kNone));
    panel->setOpacity(255);
    panel->setColor({0, 0, 0});
    EXPECT_TRUE(colorNear(at(gl_->drawFrame(panel), 32, 32), Color4B::BLACK));
}

TEST_F(WidgetDrawingTest, TextDrawsItsStringInsideItsBox) {
    Text* text = Text::create("Hi", std::string(VANTREL_ASSET_DIR) + "/fonts/Quicksand-Bold.ttf", 30);
    ASSERT_NE(text->getVirtualRenderer(), nullptr);
    text->setColor({0, 255, 0});
    text->setPosition(32, 32);
    Image* frame = gl_->drawFrame(text);
    int inked = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color4B c = at(frame, x, y);
            if (c.a > 128) {
                ++inked;
                EXPECT_EQ(c.r, 0);
                EXPECT_EQ(c.b, 0);
                Rect box = text->getBoundingBox();
                EXPECT_TRUE(box.containsPoint({static_cast<float>(x), static_cast<float>(y)}));
            }
        }
    }
    EXPECT_GT(inked, 20);
}

} // namespace

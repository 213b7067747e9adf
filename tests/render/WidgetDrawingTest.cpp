// Widgets on real pixels: panel backgrounds and clipping, pictures, button looks, cascading opacity, text.
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "render/Bitmap.h"
#include "render/TextureLibrary.h"
#include "scene/Sprite.h"
#include "support/HeadlessGL.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::colorNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
// Expected wherever nothing was drawn; the tests read such pixels to show where a widget ends.
constexpr Color4B kNone = Color4B::TRANSPARENT;

class WidgetDrawingTest : public testing_support::RenderTest {
protected:
    // A picture of one colour makes any pixel inside it as good as another, so the tests need only
    // check where it appears.
    void solid(const std::string& name, int width, int height, Color4B color) {
        writePicture(name, width, height,
                     std::vector<Color4B>(static_cast<std::size_t>(width * height), color));
    }

    // The pixel at design point (x, y), origin bottom left, in the 64 × 64 frame.
    static Color4B at(Bitmap* frame, int x, int y) { return frame->getPixel(x, 63 - y); }
};

TEST_F(WidgetDrawingTest, PanelFillsItsBoxWithItsBackgroundColourBehindItsChildren) {
    Panel* panel = Panel::create();
    // The panel's position is its lower-left corner, so its box is (8, 8)–(40, 40), while the
    // image is placed by its centre.
    panel->setContentSize({32, 32});
    panel->setPosition(8, 8);
    panel->setBackgroundColor({255, 0, 0});
    panel->setBackgroundKind(Panel::BackgroundKind::SOLID);
    solid("blue.png", 8, 8, kBlue);
    ImageWidget* image = ImageWidget::create("blue.png");
    image->setPosition(16, 16); // centred at world (24, 24)
    panel->addChild(image);

    Bitmap* frame = gl_->drawFrame(panel);
    // Point (12, 12) is in the panel but outside the image, which covers (20, 20)–(28, 28). The
    // last two points lie outside the box, below its left corner and to its right.
    EXPECT_TRUE(colorNear(at(frame, 12, 12), kRed));
    EXPECT_TRUE(colorNear(at(frame, 24, 24), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 4, 4), kNone));
    EXPECT_TRUE(colorNear(at(frame, 44, 20), kNone));
}

TEST_F(WidgetDrawingTest, ClippingPanelCutsItsChildrenAtItsBox) {
    solid("green.png", 40, 40, kGreen);
    Panel* panel = Panel::create();
    panel->setContentSize({20, 20});
    panel->setPosition(10, 10);
    ImageWidget* image = ImageWidget::create("green.png");
    image->setPosition(10, 10); // covers world (0, 0)–(40, 40)
    panel->addChild(image);

    // Drawn without clipping first, to prove that the image does reach (35, 35). The empty pixel
    // found there later can then only come from the clipping at the box (10, 10)–(30, 30).
    Bitmap* unclipped = gl_->drawFrame(panel);
    EXPECT_TRUE(colorNear(at(unclipped, 35, 35), kGreen));

    panel->setClippingEnabled(true);
    Bitmap* clipped = gl_->drawFrame(panel);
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
    // The zoom is added to the normal scale while the button is pressed: 1 + 0.5 = 1.5, which
    // makes the 20-pixel picture 30 wide.
    button->setZoomScale(0.5f);

    EXPECT_TRUE(colorNear(at(gl_->drawFrame(button), 32, 32), kBlue));
    button->setHighlighted(true);
    Bitmap* pressed = gl_->drawFrame(button);
    EXPECT_TRUE(colorNear(at(pressed, 32, 32), kYellow));
    // 1.5 times as large around the centre: (17, 17)–(47, 47).
    EXPECT_TRUE(colorNear(at(pressed, 19, 32), kYellow));
    // The highlight is ended before the button is disabled. The point at x = 19 lies inside the
    // zoomed picture but outside the normal box, so finding it empty shows that the size has gone
    // back as well.
    button->setHighlighted(false);
    button->setEnabled(false);
    Bitmap* disabled = gl_->drawFrame(button);
    EXPECT_TRUE(colorNear(at(disabled, 32, 32), kRed));
    EXPECT_TRUE(colorNear(at(disabled, 19, 32), kNone));
}

TEST_F(WidgetDrawingTest, FadingAPanelFadesItsPicturesToo) {
    solid("green.png", 16, 16, kGreen);
    Panel* panel = Panel::create();
    // The panel has no background set, so the pixel read at the middle comes from the image alone.
    panel->setContentSize({64, 64});
    ImageWidget* image = ImageWidget::create("green.png");
    image->setPosition(32, 32);
    panel->addChild(image);
    panel->setOpacity(0);
    EXPECT_TRUE(colorNear(at(gl_->drawFrame(panel), 32, 32), kNone));
    // Opacity is restored first, so that the black pixel shows the panel's colour reaching the
    // image: green multiplied by black, still opaque.
    panel->setOpacity(255);
    panel->setColor({0, 0, 0});
    EXPECT_TRUE(colorNear(at(gl_->drawFrame(panel), 32, 32), Color4B::BLACK));
}

TEST_F(WidgetDrawingTest, PicturesDrawnInPlaceFollowTheirWidgetAndOutliveIt) {
    solid("green.png", 8, 8, kGreen);
    solid("blue.png", 8, 8, kBlue);
    // The reference keeps the panel alive through the many frames below and through the clearing
    // of the pool.
    RefPtr<Panel> panel = Panel::create();
    panel->setContentSize({64, 64});
    ImageWidget* image = ImageWidget::create("green.png");
    image->setPosition(16, 16);
    panel->addChild(image);
    // Each change is drawn twice in place: the second frame draws from the cached world quads.
    auto twice = [&](int x, int y, Color4B expected) {
        // The first pass shows that a change reaches the screen, the second that what was cached
        // for it is right too.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(colorNear(at(gl_->drawFrameInPlace(panel.get()), x, y), expected))
                << "at " << x << "," << y << " frame " << frame;
        }
    };
    twice(16, 16, kGreen);
    image->setPosition(40, 16);
    twice(16, 16, kNone);
    twice(40, 16, kGreen);
    // Only the parent moves here, yet the image's world place must change from (40, 16) to (40,
    // 36).
    panel->setPosition(0, 20);
    twice(40, 36, kGreen);
    image->loadTexture("blue.png");
    twice(40, 36, kBlue);
    // Three times 8 is 24, so the picture now covers x from 28 to 52. The point at 33 is outside
    // the unscaled picture, which began at 36.
    image->setScale(3.0f);
    twice(33, 36, kBlue);
    panel->setOpacity(0);
    twice(40, 36, kNone);
    panel->setOpacity(255);
    // A frame of the widget alone, away from its place (where the panel does not lift it), leaves the
    // next frame in place as it was.
    Bitmap* away = gl_->drawFrame(image);
    // Drawn without its panel, the image stands at its own position, 20 lower than in place.
    EXPECT_TRUE(colorNear(at(away, 40, 16), kBlue));
    EXPECT_TRUE(colorNear(at(away, 40, 36), kNone));
    twice(40, 36, kBlue);

    // The picture hangs under its widget without being its child, and lets go of it when it ends.
    RefPtr<Sprite> picture = image->getVirtualRenderer();
    EXPECT_EQ(picture->getParent(), image);
    EXPECT_TRUE(image->getChildren().empty());
    // Taking the image out of the panel and emptying the pool ends the widget, so its raw pointer
    // must not be used from here on. The picture lives on through the reference held above.
    panel->removeChild(image);
    AutoreleasePool::framePool().clear();
    EXPECT_EQ(picture->getParent(), nullptr);
    // With no parent left, the world place must equal the local one; a transform still cached from
    // the old parent would differ.
    EXPECT_TRUE(
        picture->toWorld(Vec2::ZERO).fuzzyEquals(picture->getLocalTransform().apply(Vec2::ZERO), 1e-4f));
}

TEST_F(WidgetDrawingTest, TextDrawsItsStringInsideItsBox) {
    TextWidget* text =
        TextWidget::create("Hi", std::string(VANTREL_ASSET_DIR) + "/fonts/Quicksand-Bold.ttf", 30);
    ASSERT_NE(text->getVirtualRenderer(), nullptr);
    text->setColor({0, 255, 0});
    text->setPosition(32, 32);
    Bitmap* frame = gl_->drawFrame(text);
    int inked = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color4B c = at(frame, x, y);
            // Faint edge pixels are left out; only those more than half opaque count as ink. The
            // text is coloured pure green, so their red and blue must be exactly 0.
            if (c.a > 128) {
                ++inked;
                EXPECT_EQ(c.r, 0);
                EXPECT_EQ(c.b, 0);
                Rect box = text->getBoundingBox();
                EXPECT_TRUE(box.containsPoint({static_cast<float>(x), static_cast<float>(y)}));
            }
        }
    }
    // Without a minimum of ink, a frame with no text at all would pass, because the checks in the
    // loop would never run.
    EXPECT_GT(inked, 20);
}

} // namespace

// The shipped game screen drawn with GL, as the child sees it. The inner page: whichever endoscope went
// into the throat, the middle of the view shows the throat's own pixels; through the first endoscope's
// magnifier the glass is clear there, its rim rings the clear circle and the mask darkens the rest; after
// the second endoscope nothing covers the throat. The drawing: a stroke on the tongue has the same colour
// on the screen as in the photo taken of it, and stands out from the tongue.
#include "game/ShippedPlayFixture.h"

#include "Custom/GraphicsBoard.h"
#include "PSScene/PSPlay/PSSnapshot.h"
#include "PSScene/PSWidgetLookup.h"

#include "core/Stage.h"
#include "render/Bitmap.h"
#include "render/RenderDevice.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"
#include "scene/StencilClip.h"
#include "skeleton/Skeleton.h"
#include "support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using testing_support::colorNear;

namespace {

class GameScreenDrawnTest : public ShippedPlayFixture {
protected:
    void SetUp() override {
        gl_ = testing_support::HeadlessGL::get();
        ASSERT_NE(gl_, nullptr) << "no headless GLES 2 context on this machine";
        ASSERT_TRUE(gl_->view().makeCurrent());
        gl_->reset(640, 1066);
        ShippedPlayFixture::SetUp();
        // The fixture's view gave the layouts their fit; frames are drawn into the GL view of the same
        // design size.
        gl_->reset(640, 1066);
    }
    void TearDown() override {
        ShippedPlayFixture::TearDown();
        engine::RenderDevice::install(nullptr);
    }

    // The endoscope `tool` (15 or 16) taken onto the raised tongue, the throat opened and the glass
    // touched once (which puts its hint away).
    void EnterTheThroatWith(int tool_type) {
        LampOn();
        game_fsm()->GoState(-2, 5);
        Play(1.0f);
        content()->HideTongueDown();
        content()->ShowTongueUp();
        Drag(tool_type, 31);
        fingers.up(0, Centre(tool(tool_type)->image()));
        Play(1.5f);
        ASSERT_EQ(game_state(), 6);
        Tap(menu()->glass_image());
        Play(0.2f);
    }
    engine::Bitmap* Frame() { return gl_->drawFrameInPlace(engine::Stage::getInstance()->getRunningScene()); }
    // Frames are read bottom row last; game points count from the bottom.
    static engine::Color4B At(engine::Bitmap* frame, const engine::Vec2& point) {
        return frame->getPixel(static_cast<int>(point.x), frame->getHeight() - 1 - static_cast<int>(point.y));
    }
    // The same frame without the mask and the magnifier: the throat alone.
    engine::Bitmap* ThroatAlone() {
        auto* root = static_cast<engine::Widget*>(menu()->glass_image()->getParent());
        engine::Node* covers[] = {menu()->glass_image(), menu()->clipping_node()->getParent(),
                                  PSFindWidget<engine::ImageWidget>(root, "Image_mask")};
        bool shown[3] = {};
        for (int i = 0; i < 3; ++i) {
            shown[i] = covers[i]->isVisible();
            covers[i]->setVisible(false);
        }
        engine::Bitmap* frame = Frame();
        for (int i = 0; i < 3; ++i) {
            covers[i]->setVisible(shown[i]);
        }
        return frame;
    }

    testing_support::HeadlessGL* gl_ = nullptr;
};

TEST_F(GameScreenDrawnTest, ThroughTheFirstEndoscopesGlassTheMiddleShowsTheThroatInsideARim) {
    EnterTheThroatWith(15);
    ASSERT_EQ(menu()->endoscope_kind(), 0);
    ASSERT_TRUE(menu()->glass_image()->isVisible());
    ASSERT_FALSE(menu()->glass_hint_node()->isVisible());
    const engine::Vec2 centre = Centre(menu()->glass_image());
    const float radius = menu()->glass_image()->getContentSize().width * 0.5f * 0.96f;
    engine::Bitmap* seen = Frame();
    const engine::Color4B middle = At(seen, centre);
    const engine::Color4B below = At(seen, centre + engine::Vec2(0, -radius - 60));
    engine::Bitmap* throat = ThroatAlone();

    EXPECT_TRUE(colorNear(middle, At(throat, centre), 3)) << "the glass covers the middle of its view";
    // Halfway to the rim the view is still the throat's.
    for (const engine::Vec2& off : {engine::Vec2(radius * 0.5f, 0), engine::Vec2(0, radius * 0.5f),
                                    engine::Vec2(-radius * 0.5f, -radius * 0.2f)}) {
        EXPECT_TRUE(colorNear(At(seen, centre + off), At(throat, centre + off), 12)) << off.x << "," << off.y;
    }
    // The rim: golden, opaque, just inside the edge of the clear circle, all the way round.
    for (int step = 0; step < 8; ++step) {
        const float angle = static_cast<float>(step) * 0.785398f + 0.3f;
        const engine::Vec2 at = centre + engine::Vec2(std::cos(angle), std::sin(angle)) * (radius * 0.9f);
        const engine::Color4B rim = At(seen, at);
        EXPECT_GT(rim.r, 180) << "angle " << angle;
        EXPECT_GT(rim.g, 120) << "angle " << angle;
        EXPECT_GT(rim.r - rim.b, 40) << "angle " << angle;
    }
    // Outside the glass the mask darkens the throat.
    const engine::Color4B bare = At(throat, centre + engine::Vec2(0, -radius - 60));
    EXPECT_LT(below.r + below.g + below.b, (bare.r + bare.g + bare.b) / 2);
}

TEST_F(GameScreenDrawnTest, AfterTheSecondEndoscopeNothingCoversTheThroat) {
    EnterTheThroatWith(16);
    ASSERT_EQ(menu()->endoscope_kind(), 1);
    EXPECT_FALSE(menu()->glass_image()->isVisible());
    const engine::Vec2 centre = Centre(menu()->glass_image());
    engine::Bitmap* seen = Frame();
    engine::Bitmap* throat = ThroatAlone();
    for (const engine::Vec2& off : {engine::Vec2(0, 0), engine::Vec2(0, -250), engine::Vec2(200, 150)}) {
        EXPECT_TRUE(colorNear(At(seen, centre + off), At(throat, centre + off), 3)) << off.x << "," << off.y;
    }
}

TEST_F(GameScreenDrawnTest, AStrokeOnTheTongueIsTheSameColourOnTheScreenAndInThePhoto) {
    LampOn();
    game_fsm()->GoState(-2, kGameStateDrawSth);
    Play(1.0f);
    ASSERT_EQ(game_state(), kGameStateDrawSth);
    // Across the middle of the lower tongue, in the colour the brush may pick (each channel 128 to 254)
    // that is nearest the tongue's own.
    const engine::Vec2 tongue = Centre(content()->img_tongue_down());
    const engine::Color4B before = At(Frame(), tongue);
    auto pick = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::clamp<int>(channel, 128, 254));
    };
    menu()->SelectBtnBrush();
    menu()->board()->SetBrush(nullptr, engine::Color4B(pick(before.r), pick(before.g), pick(before.b), 255));
    menu()->board()->BrushMove(tongue - engine::Vec2(120, 0), tongue + engine::Vec2(120, 0));
    Play(kFrame);
    const engine::Color4B seen = At(Frame(), tongue);
    EXPECT_GT(std::abs(seen.r - before.r) + std::abs(seen.g - before.g) + std::abs(seen.b - before.b), 90)
        << "the stroke " << testing_support::describe(seen) << " hardly shows on the tongue "
        << testing_support::describe(before);

    auto* snapshot = LogicOf<PSSnapshot>(kLayoutSnapshot);
    ASSERT_NE(snapshot, nullptr);
    snapshot->RefreshSnapshot();
    ASSERT_NE(snapshot->capture(), nullptr);
    engine::Bitmap* photo = snapshot->capture()->newImage();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(colorNear(At(photo, tongue), seen, 3))
        << "photo " << testing_support::describe(At(photo, tongue)) << ", screen "
        << testing_support::describe(seen);
}

} // namespace

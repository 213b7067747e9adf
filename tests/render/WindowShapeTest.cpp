// The desktop window keeps the game's shape: whatever size the window takes, the frame is the largest
// part of it with the shape the game asked for, centred, with bars around it; drawing lands there and a
// click on a drawn point comes back as that design point. The window has a minimum size and goes
// fullscreen and back. A real SDL window with a GLES 2 context, on SDL's screenless "offscreen" video driver
// (its drawing surface keeps the size the window opened with, so the window only shrinks here).
#include "SdlWindowView.h"
#include "base/Color.h"
#include "render/Bitmap.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "scene/Node.h"
#include "scene/SolidLayer.h"
#include "support/HeadlessGL.h"
#include "system/Files.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;
using testing_support::colorNear;

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
            had_ = true;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_) {
            ::setenv(name_, previous_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::string previous_;
    bool had_ = false;
};

class WindowShapeTest : public ::testing::Test {
protected:
    // SDL loads the GL driver with the first window and unloads it with the last; Mesa's driver keeps
    // allocations that are reported as lost once it is unloaded. Holding video and the GLES 2 library for
    // the whole test process keeps the driver loaded, as a game process does until it exits.
    static void SetUpTestSuite() {
        static const bool held = [] {
            ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)held;
    }

    void SetUp() override {
        // The game asks for 300 × 500 and lays itself out in 30 × 50 design points here.
        window_ = desktop::SdlWindowView::create("shape", Rect(0, 0, 300, 500));
        ASSERT_NE(window_, nullptr) << "no SDL window with a GLES 2 context on the offscreen driver";
        RenderDevice::install(&device_);
        ShaderLibrary::getInstance()->clear();
        renderer_ = std::make_unique<Renderer>(device_);
        ASSERT_TRUE(renderer_->init(*engine::ShaderLibrary::getInstance()));
        renderer_->setClearColor(Color4F(0, 0, 0, 0));
        window_->setDesignResolution(30, 50, FitPolicy::Stretch);
    }
    void TearDown() override {
        renderer_.reset();
        ShaderLibrary::getInstance()->clear();
        RenderDevice::install(nullptr);
        window_.reset();
    }
    void Resize(int width, int height) {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
        window_->updateFrameSize();
    }
    // The whole window, bars included.
    Bitmap* Draw(Node* root) {
        renderer_->setWindowTarget(window_->getFramebuffer(), window_->getViewportRect(),
                                   window_->getDesignResolution());
        renderer_->beginFrame();
        root->visit(renderer_.get(), AffineTransform::IDENTITY, true);
        renderer_->endFrame();
        const Size surface = window_->getSurfaceSize();
        return renderer_->readPixels(0, 0, static_cast<int>(surface.width), static_cast<int>(surface.height));
    }

    ScopedVariable driver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<desktop::SdlWindowView> window_;
    GlesRenderDevice device_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(WindowShapeTest, TheFrameKeepsTheGameShapeWithBarsAndClicksLandOnWhatIsDrawn) {
    struct Case {
        int width;
        int height;
        // The frame in the window: offset from the top-left corner and size.
        Rect frame;
    };
    const Case cases[] = {
        // Too wide: bars left and right.
        {300, 400, Rect(30, 0, 240, 400)},
        // Too tall: bars above and below.
        {240, 500, Rect(0, 50, 240, 400)},
        // The game's own shape: no bars.
        {300, 500, Rect(0, 0, 300, 500)},
    };
    for (const Case& c : cases) {
        Resize(c.width, c.height);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The game's fitting sees exactly the shape it asked for.
        EXPECT_EQ(window_->getFrameSize(), c.frame.size) << label;
        EXPECT_EQ(window_->getFrameOffset(), c.frame.origin) << label;

        Node* root = Node::create();
        root->addChild(SolidLayer::create(Color4B(255, 0, 0, 255), 30, 50));
        SolidLayer* marker = SolidLayer::create(Color4B(0, 0, 255, 255), 1, 1);
        marker->setPosition(8, 8);
        root->addChild(marker);
        Bitmap* shot = Draw(root);
        ASSERT_EQ(shot->getWidth(), c.width) << label;
        // The middle of the marker's design point, in window pixels from the top-left.
        const float scale = c.frame.size.width / 30.0f;
        const Vec2 marked(c.frame.origin.x + 8.5f * scale,
                          c.frame.origin.y + c.frame.size.height - 8.5f * scale);
        EXPECT_TRUE(colorNear(shot->getPixel(static_cast<int>(marked.x), static_cast<int>(marked.y)),
                              Color4B(0, 0, 255, 255)))
            << label;
        EXPECT_TRUE(colorNear(shot->getPixel(c.width / 2, c.height / 2), Color4B(255, 0, 0, 255))) << label;
        // The bars (where there are any) stay clear.
        const bool bars = c.frame.origin.x > 0 || c.frame.origin.y > 0;
        EXPECT_EQ(static_cast<bool>(colorNear(shot->getPixel(2, 2), Color4B::TRANSPARENT)), bars) << label;
        // A click on that pixel (the window's points are its pixels here) is the marker's design point.
        const Vec2 clicked = window_->convertToDesign(marked);
        EXPECT_NEAR(clicked.x, 8.5f, 0.1f) << label;
        EXPECT_NEAR(clicked.y, 8.5f, 0.1f) << label;
    }
}

TEST_F(WindowShapeTest, TheWindowHasTheShippedIconAMinimumSizeAndGoesFullscreenAndBack) {
    Files::getInstance()->setAssetRoot(VANTREL_ASSET_DIR);
    EXPECT_TRUE(window_->setIcon("desktop/icon.png"));

    Resize(50, 50);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
    EXPECT_GE(width, 200);
    EXPECT_GE(height, 300);

    window_->toggleFullscreen();
    EXPECT_NE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    window_->toggleFullscreen();
    EXPECT_EQ(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
}

} // namespace

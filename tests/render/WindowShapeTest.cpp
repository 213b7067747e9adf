// The desktop window keeps the game's shape: whatever size the window takes, the frame is the largest
// part of it with the shape the game asked for, centred, with bars around it; drawing lands there and a
// click on a drawn point comes back as that design point. The window has a minimum size and goes
// fullscreen and back. A real SDL window on a virtual X display of the test's own (Xvfb).
#include "SdlWindowView.h"
#include "base/Color.h"
#include "platform/Files.h"
#include "render/Bitmap.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "scene/Node.h"
#include "scene/SolidLayer.h"
#include "support/HeadlessGL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

extern char** environ;

using namespace engine;
using testing_support::colorNear;

namespace {

// An X server without a screen, started for the test and ended with it; Xvfb picks a free display and
// says which.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return;
        }
        const std::string writeEnd = std::to_string(pipeEnds[1]);
        const char* argv[] = {"Xvfb",      "-displayfd", writeEnd.c_str(), "-screen", "0", "1600x1200x24",
                              "-nolisten", "tcp",        nullptr};
        if (::posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            server_ = 0;
        }
        ::close(pipeEnds[1]);
        std::string number;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char c = 0;
        while (server_ != 0 && ::poll(&ready, 1, 10000) > 0 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipeEnds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (server_ != 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    pid_t server_ = 0;
    std::string name_;
};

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
    void SetUp() override {
        ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start";
        // The game asks for 300 × 500 and lays itself out in 30 × 50 design points here.
        window_ = desktop::SdlWindowView::create("shape", Rect(0, 0, 300, 500));
        ASSERT_NE(window_, nullptr) << "no SDL window with a GLES 2 context on " << display_.name();
        RenderDevice::install(&device_);
        ShaderLibrary::getInstance()->clear();
        renderer_ = std::make_unique<Renderer>(device_);
        ASSERT_TRUE(renderer_->init());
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
        // GL takes up a window's new size from one frame to the next, as it does in the game.
        window_->swapBuffers();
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

    VirtualDisplay display_;
    ScopedVariable displayVariable_{"DISPLAY", display_.name()};
    ScopedVariable driver_{"SDL_VIDEODRIVER", "x11"};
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
        {800, 500, Rect(250, 0, 300, 500)},
        // Too tall: bars above and below.
        {300, 900, Rect(0, 200, 300, 500)},
        // The game's own shape, twice as large: no bars.
        {600, 1000, Rect(0, 0, 600, 1000)},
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

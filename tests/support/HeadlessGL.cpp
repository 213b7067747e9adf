/*
 * Renders nodes into an offscreen framebuffer and returns the pixels, using one view, device and
 * renderer shared by the whole process. A test's set-up fetches that instance, makes its context
 * current and resets it, which attaches it to the stage; drawing then targets the view, visits the
 * node between beginning and ending a frame, and reads the result. Tear-down detaches the engine
 * again but leaves the shared objects alive.
 */
#include "support/HeadlessGL.h"
#include "support/EndEngine.h"

#include "core/Stage.h"
#include "render/Bitmap.h"
#include "render/ShaderLibrary.h"
#include "scene/Node.h"
#include "system/Files.h"

#include <cstdlib>

namespace testing_support {

// The static is initialised once, so the outcome sticks: after a failure, later calls return null
// without trying again. The view comes first because the device and renderer need its GL context.
HeadlessGL* HeadlessGL::get() {
    static HeadlessGL* instance = [] {
        auto* gl = new HeadlessGL();
        if (!gl->view_.create(64, 64)) {
            delete gl;
            return static_cast<HeadlessGL*>(nullptr);
        }
        engine::RenderDevice::install(&gl->device_);
        if (!gl->renderer_.init(*engine::ShaderLibrary::getInstance())) {
            delete gl;
            return static_cast<HeadlessGL*>(nullptr);
        }
        return gl;
    }();
    return instance;
}

void HeadlessGL::reset(int width, int height) {
    // RenderTest::TearDown uninstalls the device, so it has to be installed again for each test.
    engine::RenderDevice::install(&device_);
    view_.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Equal frame and design sizes make one design unit one pixel, so tests can check pixels at
    // the coordinates they placed nodes at.
    view_.setDesignResolution(static_cast<float>(width), static_cast<float>(height),
                              engine::FitPolicy::Stretch);
    renderer_.setClearColor(engine::Color4F(0, 0, 0, 0));
    renderer_.setWindowTarget(view_.getFramebuffer(), view_.getViewportRect(), view_.getDesignResolution());
    engine::Stage::getInstance()->setView(&view_);
    engine::Stage::getInstance()->setRenderer(&renderer_);
}

engine::Bitmap* HeadlessGL::drawFrame(engine::Node* node) {
    // The target is taken from the view again for each frame, so a frame or design size changed
    // since reset is respected.
    renderer_.setWindowTarget(view_.getFramebuffer(), view_.getViewportRect(), view_.getDesignResolution());
    renderer_.beginFrame();
    node->visit(&renderer_, engine::AffineTransform::IDENTITY, true);
    renderer_.endFrame();
    return readFrame();
}

engine::Bitmap* HeadlessGL::drawFrameInPlace(engine::Node* node) {
    renderer_.setWindowTarget(view_.getFramebuffer(), view_.getViewportRect(), view_.getDesignResolution());
    renderer_.beginFrame();
    node->visit(&renderer_, engine::AffineTransform::IDENTITY, false);
    renderer_.endFrame();
    return readFrame();
}

engine::Bitmap* HeadlessGL::readFrame() {
    // The size follows the view's current frame: after reset(64, 64) the picture is 64 × 64
    // pixels.
    const engine::Size& frame = view_.getFrameSize();
    return renderer_.readPixels(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height));
}

// A failed assertion here makes the test framework skip the test body but still call TearDown,
// which therefore does not touch gl_.
void RenderTest::SetUp() {
    gl_ = HeadlessGL::get();
    ASSERT_NE(gl_, nullptr) << "no headless GLES 2 context on this machine";
    // A test may have run a launcher with a context of its own.
    ASSERT_TRUE(gl_->view().makeCurrent());
    gl_->reset(64, 64);
    engine::Files::getInstance()->setAssetRoot(assets_.path());
    engine::Files::getInstance()->setSearchPaths({});
}

// A failed assertion returns from this helper only, so the calling test carries on. The name is
// appended to the directory path without adding a separator.
void RenderTest::writePicture(const std::string& name, int width, int height,
                              const std::vector<engine::Color4B>& pixels) {
    engine::Bitmap* image = engine::Bitmap::create();
    ASSERT_TRUE(
        image->initWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, false));
    ASSERT_TRUE(image->saveToFile(assets_.path() + name));
}

void RenderTest::TearDown() {
    // The stage's view and renderer pointers, frames and textures end with it, before the device.
    endEngine();
    engine::RenderDevice::install(nullptr);
}

std::string describe(const engine::Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance) {
    // The channels are widened to int, so differences can be negative. With a tolerance of 2 and
    // 255 expected, 253 passes and 252 fails.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure() << "pixel " << describe(actual) << " is not within "
                                                 << tolerance << " of " << describe(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testing_support

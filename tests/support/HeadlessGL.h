// HeadlessGL: the headless GL view, GLES 2 render device and renderer of a test binary, made once on first
// use and kept until the binary exits (contexts are slow to make on a software rasteriser). Each test
// installs the device again and resets the frame and design size it needs; frames are drawn and read
// back as pictures.
#pragma once

#include "HeadlessView.h"
#include "base/Color.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class Bitmap;
class Node;
} // namespace engine

namespace testing_support {

class HeadlessGL {
public:
    // Null when this machine cannot make a headless GLES 2 context.
    static HeadlessGL* get();

    // Frame of width × height pixels and the same design size (stretched); the device is installed, the
    // view and the renderer are attached to the stage, the clear colour is transparent black.
    void reset(int width, int height);
    desktop::HeadlessView& view() { return view_; }
    engine::GlesRenderDevice& device() { return device_; }
    engine::Renderer& renderer() { return renderer_; }

    // One frame showing `node` alone (visited as a root), read back from the framebuffer. The node is
    // handed the identity as a transform from elsewhere, so its subtree computes its transforms afresh.
    engine::Bitmap* drawFrame(engine::Node* node);
    // The same frame with `node` drawn in its place: the subtree draws with its cached world transforms
    // and world quads, as the stage draws the running scene.
    engine::Bitmap* drawFrameInPlace(engine::Node* node);
    // The framebuffer as it is now.
    engine::Bitmap* readFrame();

private:
    HeadlessGL() = default;

    desktop::HeadlessView view_;
    engine::GlesRenderDevice device_;
    engine::Renderer renderer_{device_};
};

// Base of tests that draw: a fresh 64 × 64 frame and an empty asset root of their own.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG of RGBA pixels (top row first, straight alpha) into the asset root.
    void writePicture(const std::string& name, int width, int height,
                      const std::vector<engine::Color4B>& pixels);

    HeadlessGL* gl_ = nullptr;
    TempDir assets_;
};

// "r,g,b,a" for failure messages.
std::string describe(const engine::Color4B& color);
// Each channel within `tolerance` of the expected one.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 2);

} // namespace testing_support

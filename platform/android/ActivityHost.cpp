#include "ActivityHost.h"

#include "JniEntryPoints.h"
#include "PSApplication.h"
#include "PSStartHook.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "core/Trace.h"
#include "events/InputQueue.h"
#include "render/Bitmap.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "system/Application.h"
#include "system/Files.h"
#include "system/View.h"

#include <algorithm>
#include <chrono>

namespace android_host {

namespace {

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

} // namespace

ActivityHost& ActivityHost::instance() {
    // Never destroyed: the VM may still call in while the process exits, and the engine ends through
    // end(), on the GL thread, not from a static destructor on whichever thread exits.
    static ActivityHost* host = new ActivityHost();
    return *host;
}

ActivityHost::ActivityHost() = default;

ActivityHost::~ActivityHost() = default;

bool ActivityHost::onGlThread(const char* call) {
    const std::thread::id current = std::this_thread::get_id();
    if (!threadKnown_) {
        glThread_ = current;
        threadKnown_ = true;
        return true;
    }
    if (current != glThread_) {
        ENGINE_LOG_ERROR("activity: %s on a thread other than the GL thread; ignored", call);
        return false;
    }
    return true;
}

bool ActivityHost::running(const char* call) const {
    switch (state_) {
    case State::Running:
        return true;
    case State::Ended:
        ENGINE_LOG_WARN("activity: %s after the end of the activity; ignored", call);
        return false;
    case State::Loaded:
        ENGINE_LOG_WARN("activity: %s before launch; ignored", call);
        return false;
    case State::Launched:
        ENGINE_LOG_WARN("activity: %s before the surface was created; ignored", call);
        return false;
    }
    return false;
}

void ActivityHost::launch(const std::string& assetRoot, const std::string& dataDir, void* jniEnv) {
    if (!onGlThread("launch")) {
        return;
    }
    if (state_ == State::Launched || state_ == State::Running) {
        ENGINE_LOG_WARN("activity: launch a second time; ignored");
        return;
    }
    if (state_ == State::Ended) {
        // A new activity in the same process (the library stays loaded): the host calls and the sound
        // ended with the engine and are installed again.
        installHostCalls();
        installAudio();
        paused_ = false;
        clock_ = engine::GameClock();
    }
    engine::Files* files = engine::Files::getInstance();
    if (!assetRoot.empty()) {
        files->setAssetRoot(assetRoot);
    }
    if (!dataDir.empty()) {
        files->setWritablePath(dataDir);
    }
    PSStartHook::Start(jniEnv);
    state_ = State::Launched;
}

void ActivityHost::surfaceCreated() {
    if (!onGlThread("surface created")) {
        return;
    }
    if (state_ == State::Loaded || state_ == State::Ended) {
        running("surface created");
        return;
    }
    ++surfacesCreated_;
    frameDrawn_ = false;
    if (state_ == State::Launched) {
        if (!startOnFirstSurface()) {
            ENGINE_LOG_ERROR("activity: the game could not start on the surface");
        }
        return;
    }
    // A second surface means a new GL context: nothing the engine made on the old one exists in it.
    ENGINE_LOG_INFO("activity: new GL context; rebuilding the engine's GL objects");
    engine::Stage::getInstance()->contextReplaced();
}

bool ActivityHost::startOnFirstSurface() {
    // 1. The view: the surface's frame, known from an earlier change or coming with the next one.
    view_ = std::make_unique<engine::View>();
    view_->setViewName("Vantrel");
    view_->setFrameSize(static_cast<float>(std::max(frameWidth_, 1)),
                        static_cast<float>(std::max(frameHeight_, 1)));
    // 2. The device on the context the surface view made current, and the renderer on it.
    device_ = std::make_unique<engine::GlesRenderDevice>();
    engine::RenderDevice::install(device_.get());
    engine::ShaderLibrary::getInstance()->clear();
    renderer_ = std::make_unique<engine::Renderer>(*device_);
    if (!renderer_->init(*engine::ShaderLibrary::getInstance())) {
        renderer_.reset();
        return false;
    }
    engine::Stage* stage = engine::Stage::getInstance();
    stage->setRenderer(renderer_.get());
    stage->setView(view_.get());
    // 3. The application's launch; its view is the one set above.
    engine::Application* application = PSStartHook::application();
    application->contextAttributes();
    if (!application->onLaunch()) {
        ENGINE_LOG_ERROR("activity: the application did not finish launching");
        return false;
    }
    queue_ = std::make_unique<engine::InputQueue>(
        *stage->getEventDispatcher(), application,
        [](const std::string& line) { engine::Trace::line("%s", line.c_str()); });
    state_ = State::Running;
    return true;
}

void ActivityHost::surfaceChanged(int width, int height) {
    if (!onGlThread("surface changed")) {
        return;
    }
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_WARN("activity: surface changed to %d x %d; ignored", width, height);
        return;
    }
    if (state_ == State::Ended || state_ == State::Loaded) {
        running("surface changed");
        return;
    }
    frameWidth_ = width;
    frameHeight_ = height;
    if (view_) {
        view_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
}

void ActivityHost::drawFrame() {
    if (!onGlThread("draw frame") || !running("draw frame")) {
        return;
    }
    if (paused_) {
        ENGINE_LOG_WARN("activity: draw frame while paused; ignored");
        return;
    }
    // The ticks the time since the last frame asks for (the time away while paused is not game time),
    // each with the input due by then; the frame drawn once.
    engine::Stage* stage = engine::Stage::getInstance();
    const int ticks = clock_.ticksForFrame(secondsNow());
    for (int tick = 0; tick < ticks; ++tick) {
        inputTime_ += engine::GameClock::kTickSeconds;
        queue_->deliver(inputTime_);
        stage->runTick(static_cast<float>(engine::GameClock::kTickSeconds));
    }
    stage->drawFrame();
    frameDrawn_ = true;
}

void ActivityHost::touch(TouchPhase phase, int pointerId, float x, float y) {
    if (!onGlThread("touch") || !running("touch")) {
        return;
    }
    using Phase = engine::InputQueue::TouchPhase;
    Phase queued = Phase::Down;
    switch (phase) {
    case TouchPhase::Began:
        queued = Phase::Down;
        break;
    case TouchPhase::Moved:
        queued = Phase::Move;
        break;
    case TouchPhase::Ended:
        queued = Phase::Up;
        break;
    case TouchPhase::Cancelled:
        queued = Phase::Cancel;
        break;
    }
    queue_->pushFrameTouch(queued, pointerId, engine::Vec2(x, y), *view_);
}

void ActivityHost::backKey(bool pressed) {
    if (!onGlThread("back key") || !running("back key")) {
        return;
    }
    queue_->pushBackKey(pressed);
}

void ActivityHost::tilt(float x, float y, float z, double timestamp) {
    if (!onGlThread("tilt") || !running("tilt")) {
        return;
    }
    queue_->pushTilt({x, y, z, timestamp});
}

void ActivityHost::pause() {
    if (!onGlThread("pause") || !running("pause")) {
        return;
    }
    if (paused_) {
        ENGINE_LOG_WARN("activity: pause while paused; ignored");
        return;
    }
    paused_ = true;
    clock_.pause();
    // The context may go while the activity is away: what can be read back is read now, while it is
    // still current.
    engine::Stage::getInstance()->contextMayBeLost();
    // No frame follows until the resume, so the game hears of the background now.
    queue_->pushBackground();
    queue_->deliver(inputTime_);
}

void ActivityHost::resume() {
    if (!onGlThread("resume") || !running("resume")) {
        return;
    }
    if (!paused_) {
        ENGINE_LOG_WARN("activity: resume while not paused; ignored");
        return;
    }
    paused_ = false;
    clock_.resume(secondsNow());
    queue_->pushForeground();
    queue_->deliver(inputTime_);
}

std::vector<std::int32_t> ActivityHost::readFrame(int& width, int& height) {
    width = 0;
    height = 0;
    if (!onGlThread("read frame") || !running("read frame")) {
        return {};
    }
    if (!frameDrawn_) {
        ENGINE_LOG_WARN("activity: read frame before a frame was drawn on this surface; nothing to read");
        return {};
    }
    const engine::Size frame = view_->getFrameSize();
    const int w = static_cast<int>(frame.width);
    const int h = static_cast<int>(frame.height);
    renderer_->pushRenderTarget(view_->getFramebuffer(), w, h);
    engine::RefPtr<engine::Bitmap> image = renderer_->readPixels(0, 0, w, h);
    renderer_->popRenderTarget();
    if (!image) {
        return {};
    }
    // The read-back comes top row first as RGBA bytes.
    std::vector<std::int32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::uint8_t* data = image->getData();
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* source = data + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4;
        for (int column = 0; column < w; ++column) {
            const std::uint8_t* p = source + static_cast<std::size_t>(column) * 4;
            const std::uint32_t argb = (static_cast<std::uint32_t>(p[3]) << 24) |
                                       (static_cast<std::uint32_t>(p[0]) << 16) |
                                       (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
            pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(column)] = static_cast<std::int32_t>(argb);
        }
    }
    width = w;
    height = h;
    return pixels;
}

void ActivityHost::end() {
    if (!onGlThread("end")) {
        return;
    }
    if (state_ == State::Ended) {
        ENGINE_LOG_WARN("activity: end a second time; ignored");
        return;
    }
    if (state_ == State::Loaded) {
        ENGINE_LOG_WARN("activity: end before launch; nothing to end");
        state_ = State::Ended;
        return;
    }
    // The queue hands input to the stage, which the teardown ends.
    queue_.reset();
    // The game's teardown ends the engine with it; an application that never launched leaves that to us.
    PSStartHook::Shutdown();
    releaseEngine();
    state_ = State::Ended;
}

void ActivityHost::releaseEngine() {
    // The engine lets go of its GL objects while the device they came from still exists.
    engine::shutdown();
    renderer_.reset();
    if (device_) {
        engine::RenderDevice::install(nullptr);
        device_.reset();
    }
    view_.reset();
}

} // namespace android_host

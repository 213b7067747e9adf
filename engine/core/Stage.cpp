#include "core/Stage.h"

#include "actions/ActionRunner.h"
#include "audio/Audio.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Scheduler.h"
#include "core/Trace.h"
#include "events/EventDispatcher.h"
#include "events/NotificationCenter.h"
#include "host/HostCalls.h"
#include "render/ContextObject.h"
#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "render/TextureLibrary.h"
#include "scene/Scene.h"
#include "scene/SheetLibrary.h"
#include "skeleton/SkeletonLibrary.h"
#include "storage/Settings.h"
#include "system/View.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/LayoutFileReader.h"

#include <atomic>
#include <bit>
#include <mutex>

namespace engine {

namespace {

// Written on the main thread only, always under instanceMutex(); read under it by other threads.
Stage*& instancePointer() {
    static Stage* instance = nullptr;
    return instance;
}

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// The stage that is ending, while its services end; main thread only.
Stage*& endingPointer() {
    static Stage* ending = nullptr;
    return ending;
}

// The stage whose services are being made, before other threads may see it; main thread only.
Stage*& startingPointer() {
    static Stage* starting = nullptr;
    return starting;
}

void setInstancePointer(Stage* stage) {
    std::lock_guard lock(instanceMutex());
    instancePointer() = stage;
}

// The published design size, width in the high and height in the low 32 bits, so that a reader on
// another thread never sees the width of one size with the height of another.
std::atomic<std::uint64_t>& publishedSize() {
    static std::atomic<std::uint64_t> size{0};
    return size;
}

void storePublishedSize(const Size& size) {
    const auto width = std::bit_cast<std::uint32_t>(size.width);
    const auto height = std::bit_cast<std::uint32_t>(size.height);
    publishedSize().store(static_cast<std::uint64_t>(width) << 32 | height, std::memory_order_release);
}

static_assert(NodeServices::REPEAT_FOREVER == Scheduler::REPEAT_FOREVER);

} // namespace

Stage::Stage() = default;

Stage::~Stage() {
    endServices();
}

void Stage::startServices() {
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = std::make_unique<ActionRunner>();
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    install(this);
    // The stage alone may construct these (they befriend it), hence new rather than make_unique.
    notificationCenter_.reset(new NotificationCenter());
    hostCalls_.reset(new HostCalls());
    settings_.reset(new Settings());
    audio_.reset(new Audio());
    shaderLibrary_.reset(new ShaderLibrary());
    textureLibrary_.reset(new TextureLibrary());
    sheetLibrary_.reset(new SheetLibrary(*textureLibrary_));
    skeletonLibrary_.reset(new SkeletonLibrary());
    editorAnimationLibrary_.reset(new EditorAnimationLibrary());
    layoutFileReader_.reset(new LayoutFileReader(*textureLibrary_, *editorAnimationLibrary_));
}

void Stage::endServices() {
    // 1. End the scenes while every service still works.
    if (runningScene_) {
        runningScene_->onExiting();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    // 2. Let go of everything the frame services still hold, then of the frame's objects.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllListeners();
    AutoreleasePool::framePool().clear();
    // 3. The services in the reverse order of making. reset() clears the member before the service's
    // destructor runs, so a service asked for while it ends is null, not half gone.
    layoutFileReader_.reset();
    editorAnimationLibrary_.reset();
    skeletonLibrary_.reset();
    sheetLibrary_.reset();
    textureLibrary_.reset();
    shaderLibrary_.reset();
    audio_.reset();
    settings_.reset();
    hostCalls_.reset();
    notificationCenter_.reset();
    // 4. From here on nodes destroyed later do not call back into the stage.
    uninstall(this);
    eventDispatcher_.reset();
    actionManager_.reset();
    scheduler_.reset();
}

Stage* Stage::getInstance() {
    Stage*& instance = instancePointer();
    if (instance) {
        return instance;
    }
    // Services asked for by the services that start or end answer from that stage.
    if (Stage* starting = startingPointer()) {
        return starting;
    }
    if (Stage* ending = endingPointer()) {
        return ending;
    }
    // Other threads see the stage only once its services exist; services that ask for the stage while
    // they are made get it through the ending pointer's twin below.
    auto* stage = new Stage();
    startingPointer() = stage;
    stage->startServices();
    stage->publishDesignSize();
    startingPointer() = nullptr;
    setInstancePointer(stage);
    return stage;
}

bool Stage::hasInstance() {
    return instancePointer() != nullptr;
}

void shutdown() {
    Stage* stage = instancePointer();
    if (!stage) {
        return;
    }
    // Another thread can no longer hand work over, and no second stage is made while this one ends.
    endingPointer() = stage;
    setInstancePointer(nullptr);
    storePublishedSize(Size());
    delete stage;
    endingPointer() = nullptr;
}

bool Stage::runOnMainThread(std::function<void()> work) {
    // The lock keeps the stage alive while the work is handed over.
    std::lock_guard lock(instanceMutex());
    Stage* stage = instancePointer();
    if (!stage) {
        return false;
    }
    stage->scheduler_->runOnMainThread(std::move(work));
    return true;
}

Size Stage::publishedDesignSize() {
    const std::uint64_t packed = publishedSize().load(std::memory_order_acquire);
    return {std::bit_cast<float>(static_cast<std::uint32_t>(packed >> 32)),
            std::bit_cast<float>(static_cast<std::uint32_t>(packed & 0xffffffffu))};
}

void Stage::publishDesignSize() const {
    storePublishedSize(getDesignSize());
}

void Stage::setView(View* view) {
    view_ = view;
    publishDesignSize();
}

void Stage::startWithScene(Scene* scene) {
    if (!ENGINE_ASSERT(scene, "scene must not be null")) {
        return;
    }
    if (!ENGINE_ASSERT(!runningScene_ && !nextScene_, "a scene is already running; use replaceScene")) {
        return;
    }
    switchScene(scene);
}

void Stage::switchScene(Scene* scene) {
    if (!ENGINE_ASSERT(scene, "scene must not be null")) {
        return;
    }
    scene->retain();
    if (nextScene_) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Stage::switchToNextScene() {
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    Scene* outgoing = runningScene_;
    bool incomingIsTransition = incoming->isTransition();
    // A transition takes over the outgoing scene's exit; a scene that a transition brought in has already
    // entered. Any other scene enters here, also one that replaces a transition before its end (a second
    // transition, for one).
    bool incomingHasEntered = incoming != outgoing && incoming->isRunning();
    if (outgoing && !incomingIsTransition) {
        outgoing->onExiting();
        outgoing->onExit();
        outgoing->cleanup();
    }
    runningScene_ = incoming;
    if (outgoing) {
        outgoing->release();
    }
    if (!incomingHasEntered) {
        incoming->onEnter();
        incoming->onEntered();
    }
}

void Stage::runTick(float dt) {
    if (!animating_) {
        return;
    }
    // The design size may have changed on the view since the last tick.
    publishDesignSize();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (nextScene_) {
        switchToNextScene();
    }
    AutoreleasePool::framePool().clear();
    ++totalFrames_;
    totalTime_ += dt;
}

void Stage::drawFrame() {
    if (!animating_ || !renderer_) {
        return;
    }
    drawScene();
    AutoreleasePool::framePool().clear();
}

void Stage::runFrame(float dt) {
    runTick(dt);
    drawFrame();
}

void Stage::drawScene() {
    if (view_) {
        renderer_->setWindowTarget(view_->getFramebuffer(), view_->getViewportRect(),
                                   view_->getDesignResolution());
    }
    renderer_->beginFrame();
    if (runningScene_) {
        runningScene_->visit(renderer_, AffineTransform::IDENTITY, false);
    }
    renderer_->endFrame();
    // The first frame of a scene says what its textures take, the pictures' by format.
    if (Trace::isEnabled() && runningScene_ != tracedScene_) {
        tracedScene_ = runningScene_;
        Trace::line("texture bytes %s", textureLibrary_->describeBytes().c_str());
    }
    // A frame drawn with another number of draw calls than the last one reported says so in the trace.
    if (Trace::isEnabled() && renderer_->getDrawCalls() != tracedDrawCalls_) {
        tracedDrawCalls_ = renderer_->getDrawCalls();
        Trace::line("draws %d quads %d", tracedDrawCalls_, renderer_->getDrawnQuads());
    }
    if (view_) {
        view_->swapBuffers();
    }
}

void Stage::contextMayBeLost() {
    ContextObject::keepContentOfAll();
}

void Stage::contextReplaced() {
    if (RenderDevice* device = RenderDevice::installed()) {
        device->restartOnNewContext();
    }
    ContextObject::rebuildAll();
}

int Stage::getDrawCalls() const {
    return renderer_ ? renderer_->getDrawCalls() : 0;
}

int Stage::getDrawnQuads() const {
    return renderer_ ? renderer_->getDrawnQuads() : 0;
}

Size Stage::getDesignSize() const {
    return view_ ? view_->getDesignResolution() : DesignSizeWithoutView;
}

Size Stage::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : DesignSizeWithoutView;
}

Vec2 Stage::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

// --- NodeServices ------------------------------------------------------------------------------------

void Stage::addAction(Action* action, Node* target, bool paused) {
    actionManager_->addAction(action, target, paused);
}

void Stage::removeAction(Action* action) {
    actionManager_->removeAction(action);
}

void Stage::removeActionByTag(int tag, const Node* target) {
    actionManager_->removeActionByTag(tag, target);
}

void Stage::removeAllActionsByTag(int tag, const Node* target) {
    actionManager_->removeAllActionsByTag(tag, target);
}

void Stage::removeAllActionsFrom(const Node* target) {
    actionManager_->removeAllActionsFromTarget(target);
}

Action* Stage::getActionByTag(int tag, const Node* target) const {
    return actionManager_->getActionByTag(tag, target);
}

std::size_t Stage::getRunningActionCount(const Node* target) const {
    return actionManager_->getRunningActionCountOf(target);
}

void Stage::scheduleUpdate(const void* target, int priority, bool paused,
                           std::function<void(float)> callback) {
    scheduler_->scheduleUpdate(target, priority, paused, std::move(callback));
}

void Stage::unscheduleUpdate(const void* target) {
    scheduler_->unscheduleUpdate(target);
}

void Stage::schedule(std::function<void(float)> callback, const void* target, float interval,
                     unsigned int repeat, float delay, bool paused, const std::string& key) {
    scheduler_->schedule(std::move(callback), target, interval, repeat, delay, paused, key);
}

void Stage::unschedule(const std::string& key, const void* target) {
    scheduler_->unschedule(key, target);
}

void Stage::unscheduleAllFor(const void* target) {
    scheduler_->unscheduleAllForTarget(target);
}

void Stage::addNodeListener(Listener* listener, Node* node) {
    eventDispatcher_->addNodeListener(listener, node);
}

void Stage::removeListener(Listener* listener) {
    eventDispatcher_->removeListener(listener);
}

void Stage::removeListenersOf(const Node* node) {
    eventDispatcher_->removeListenersOf(node);
}

void Stage::dispatchEvent(Event* event) {
    eventDispatcher_->dispatchEvent(event);
}

void Stage::pauseTarget(const Node* node) {
    scheduler_->pauseTarget(node);
    actionManager_->pauseTarget(node);
    eventDispatcher_->pauseListenersOf(node);
}

void Stage::resumeTarget(const Node* node) {
    scheduler_->resumeTarget(node);
    actionManager_->resumeTarget(node);
    eventDispatcher_->resumeListenersOf(node);
}

void Stage::forgetTarget(const Node* node) {
    scheduler_->unscheduleAllForTarget(node);
    actionManager_->removeAllActionsFromTarget(node);
    eventDispatcher_->removeListenersOf(node);
}

} // namespace engine

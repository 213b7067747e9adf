#include "core/Stage.h"

#include "actions/ActionRunner.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Scheduler.h"
#include "events/EventDispatcher.h"
#include "platform/View.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

namespace engine {

namespace {

Stage*& instancePointer() {
    static Stage* instance = nullptr;
    return instance;
}

// Design size of a portrait phone screen, used by tests and tools that run without a view.
constexpr Size kWinSizeWithoutView{640.0f, 1066.0f};

} // namespace

Stage::Stage()
    : scheduler_(new Scheduler())
    , actionManager_(new ActionRunner())
    , eventDispatcher_(new EventDispatcher()) {}

Stage::~Stage() {
    delete eventDispatcher_;
    delete actionManager_;
    delete scheduler_;
}

Stage* Stage::getInstance() {
    Stage*& instance = instancePointer();
    if (!instance) {
        instance = new Stage();
    }
    return instance;
}

bool Stage::hasInstance() {
    return instancePointer() != nullptr;
}

void Stage::destroyInstance() {
    Stage* director = instancePointer();
    if (!director) {
        return;
    }
    // 1. End the scenes while every service still works.
    if (director->runningScene_) {
        director->runningScene_->onExiting();
        director->runningScene_->onExit();
        director->runningScene_->cleanup();
        director->runningScene_->release();
        director->runningScene_ = nullptr;
    }
    if (director->nextScene_) {
        director->nextScene_->release();
        director->nextScene_ = nullptr;
    }
    // 2. Let go of everything the services still hold, then of the frame's objects.
    director->actionManager_->removeAllActions();
    director->scheduler_->unscheduleAll();
    director->eventDispatcher_->removeAllListeners();
    AutoreleasePool::framePool().clear();
    // 3. From here on nodes destroyed later do not call back into the director.
    instancePointer() = nullptr;
    delete director;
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

void Stage::runFrame(float dt) {
    if (!animating_) {
        return;
    }
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (nextScene_) {
        switchToNextScene();
    }
    if (renderer_) {
        drawScene();
    }
    AutoreleasePool::framePool().clear();
    ++totalFrames_;
    totalTime_ += dt;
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
    if (view_) {
        view_->swapBuffers();
    }
}

int Stage::getDrawCalls() const {
    return renderer_ ? renderer_->getDrawCalls() : 0;
}

int Stage::getDrawnQuads() const {
    return renderer_ ? renderer_->getDrawnQuads() : 0;
}

Size Stage::getDesignSize() const {
    return view_ ? view_->getDesignResolution() : kWinSizeWithoutView;
}

Size Stage::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : kWinSizeWithoutView;
}

Vec2 Stage::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

} // namespace engine

// Stage: owns the scheduler, the action runner and the event dispatcher, holds the running scene
// and runs one frame at a time: (input already dispatched) → scheduler → actions → scene switch → draw
// when a renderer is attached → drain the frame's autorelease pool.
#pragma once

#include "base/Size.h"
#include "base/Vec2.h"
#include "scene/NodeServices.h"

#include <cstdint>
#include <functional>

namespace engine {

class ActionRunner;
class EventDispatcher;
class View;
class Renderer;
class Scene;
class Scheduler;

class Stage final : public NodeServices {
public:
    static Stage* getInstance();
    static bool hasInstance();
    // Ends the running scene, stops everything and frees the stage.
    static void destroyInstance();

    // --- The two calls another thread may make ----------------------------------------------------
    // Hands `work` to the live stage's scheduler, to run on the main thread at the next frame; false
    // (and `work` dropped) while no stage lives. Never creates a stage.
    static bool runOnMainThread(std::function<void()> work);
    // The design size the main thread published last (when a view is attached and at every frame), or
    // 0 x 0 while no stage lives.
    static Size publishedDesignSize();

    // --- Scenes ---------------------------------------------------------------------------------
    // The scene becomes the running one at the scene-switch step of the next frame.
    void startWithScene(Scene* scene);
    void switchScene(Scene* scene) override;
    Scene* getRunningScene() const override { return runningScene_; }
    // The scene waiting for the next scene-switch step, or null.
    Scene* getNextScene() const override { return nextScene_; }

    // --- Frames ---------------------------------------------------------------------------------
    void runFrame(float dt);
    void setFrameInterval(float seconds) { animationInterval_ = seconds; }
    float getFrameInterval() const { return animationInterval_; }
    // Stopping the frame loop makes runFrame do nothing until it is started again.
    void pauseFrames() { animating_ = false; }
    void resumeFrames() { animating_ = true; }
    bool isRunningFrames() const { return animating_; }
    // Asks the host to end the main loop.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    std::uint64_t getFrameCount() const { return totalFrames_; }
    // Game time: the sum of the dt of every frame run.
    double getGameTime() const { return totalTime_; }

    // --- View and rendering ---------------------------------------------------------------------
    void setView(View* view);
    View* getView() const { return view_; }
    // The design size (the size of a portrait phone screen until a view is attached).
    Size getDesignSize() const override;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const override { return renderer_; }
    // Draw calls and quads of the last frame drawn (0 without a renderer).
    int getDrawCalls() const;
    int getDrawnQuads() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionRunner* getActionRunner() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // --- What the nodes ask of the stage (NodeServices) ---------------------------------------------
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, const Node* target) override;
    void removeAllActionsByTag(int tag, const Node* target) override;
    void removeAllActionsFrom(const Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getRunningActionCount(const Node* target) const override;
    void scheduleUpdate(const void* target, int priority, bool paused,
                        std::function<void(float)> callback) override;
    void unscheduleUpdate(const void* target) override;
    void schedule(std::function<void(float)> callback, const void* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key) override;
    void unschedule(const std::string& key, const void* target) override;
    void unscheduleAllFor(const void* target) override;
    void addNodeListener(Listener* listener, Node* node) override;
    void removeListener(Listener* listener) override;
    void removeListenersOf(const Node* node) override;
    void dispatchEvent(Event* event) override;
    void pauseTarget(const Node* node) override;
    void resumeTarget(const Node* node) override;
    void forgetTarget(const Node* node) override;

private:
    Stage();
    ~Stage() override;
    void switchToNextScene();
    void publishDesignSize() const;
    void drawScene();

    Scheduler* scheduler_;
    ActionRunner* actionManager_;
    EventDispatcher* eventDispatcher_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    float animationInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    bool endRequested_ = false;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
};

} // namespace engine

// Stage: owns the scheduler, the action manager and the event dispatcher, holds the running scene
// and runs one frame at a time: (input already dispatched) → scheduler → actions → scene switch → draw
// when a renderer is attached → drain the frame's autorelease pool.
#pragma once

#include "base/Size.h"
#include "base/Vec2.h"

#include <cstdint>

namespace engine {

class ActionRunner;
class EventDispatcher;
class View;
class Renderer;
class Scene;
class Scheduler;

class Stage {
public:
    static Stage* getInstance();
    static bool hasInstance();
    // Ends the running scene, stops everything and frees the director.
    static void destroyInstance();

    // --- Scenes ---------------------------------------------------------------------------------
    // The scene becomes the running one at the scene-switch step of the next frame.
    void startWithScene(Scene* scene);
    void switchScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting for the next scene-switch step, or null.
    Scene* getNextScene() const { return nextScene_; }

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
    void setView(View* view) { view_ = view; }
    View* getView() const { return view_; }
    // The design size (the size of a portrait phone screen until a view is attached).
    Size getDesignSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Draw calls and quads of the last frame drawn (0 without a renderer).
    int getDrawCalls() const;
    int getDrawnQuads() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionRunner* getActionRunner() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

private:
    Stage();
    ~Stage();
    void switchToNextScene();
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

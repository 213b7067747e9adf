// Director: owns the scheduler, the action manager and the event dispatcher, holds the running scene
// and runs one frame at a time: (input already dispatched) → scheduler → actions → scene switch → draw
// when a renderer is attached → drain the frame's autorelease pool.
#pragma once

#include "base/Size.h"
#include "base/Vec2.h"

#include <cstdint>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    static bool hasInstance();
    // Ends the running scene, stops everything and frees the director.
    static void destroyInstance();

    // --- Scenes ---------------------------------------------------------------------------------
    // The scene becomes the running one at the scene-switch step of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting for the next scene-switch step, or null.
    Scene* getNextScene() const { return nextScene_; }

    // --- Frames ---------------------------------------------------------------------------------
    void mainLoop(float dt);
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // Stopping the frame loop makes mainLoop do nothing until it is started again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host to end the main loop.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Game time: the sum of the dt of every frame run.
    double getTotalTime() const { return totalTime_; }

    // --- View and rendering ---------------------------------------------------------------------
    void setOpenGLView(GLView* view) { view_ = view; }
    GLView* getOpenGLView() const { return view_; }
    // The design size (the size of a portrait phone screen until a view is attached).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Draw calls and quads of the last frame drawn (0 without a renderer).
    int getDrawCalls() const;
    int getDrawnQuads() const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

private:
    Director();
    ~Director();
    void switchToNextScene();
    void drawScene();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    GLView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    float animationInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    bool endRequested_ = false;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
};

} // namespace engine

// Stage: owns every engine service, holds the running scene and runs the game one logic tick at a time:
// (input already dispatched) → scheduler → actions → scene switch → drain the autorelease pool; a drawn
// frame (a host runs as many ticks before it as its GameClock asks) draws when a renderer is attached.
//
// The services, in the order the stage makes them; it ends them in the reverse order, so that each one
// may still reach any service made before it while it ends:
//    1. Scheduler               6. Settings                11. SkeletonLibrary
//    2. ActionRunner            7. Audio                   12. EditorAnimationLibrary
//    3. EventDispatcher         8. ShaderLibrary           13. LayoutFileReader
//    4. NotificationCenter      9. TextureLibrary
//    5. HostCalls              10. SheetLibrary
// Each service's getInstance() asks the stage (core/ServiceAccess.cpp). Asked for while no stage lives,
// it makes the stage first; asked for while the stage ends, it answers for the services not yet ended and
// is null (with an assertion) for those already ended, never making a second stage. The folders below
// core/ reach the libraries through NodeServices instead, which never makes a stage.
#pragma once

#include "base/Size.h"
#include "base/Vec2.h"
#include "scene/NodeServices.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class ActionRunner;
class Audio;
class EditorAnimationLibrary;
class EventDispatcher;
class HostCalls;
class LayoutFileReader;
class NotificationCenter;
class Renderer;
class Scene;
class Scheduler;
class Settings;
class ShaderLibrary;
class SheetLibrary;
class SkeletonLibrary;
class TextureLibrary;
class View;

class Stage final : public NodeServices {
public:
    // The live stage, made with all its services when none lives (see above while one ends).
    static Stage* getInstance();
    static bool hasInstance();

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

    // --- Ticks and frames ---------------------------------------------------------------------------
    // One logic tick of `dt` seconds, without drawing.
    void runTick(float dt);
    // Draws the running scene when a renderer is attached (the view presents it).
    void drawFrame();
    // One tick and its frame drawn.
    void runFrame(float dt);
    void setFrameInterval(float seconds) { animationInterval_ = seconds; }
    float getFrameInterval() const { return animationInterval_; }
    // Stopping the frame loop makes ticks and frames do nothing until it is started again.
    void pauseFrames() { animating_ = false; }
    void resumeFrames() { animating_ = true; }
    bool isRunningFrames() const { return animating_; }
    // Asks the host to end the main loop. A non-zero status says the run failed (a desktop host exits
    // with it); the first failure's status is kept.
    void end(int status = 0) {
        endRequested_ = true;
        endStatus_ = endStatus_ != 0 ? endStatus_ : status;
    }
    bool isEndRequested() const { return endRequested_; }
    int getEndStatus() const { return endStatus_; }
    // The ticks run so far.
    std::uint64_t getFrameCount() const { return totalFrames_; }
    // Game time: the sum of the dt of every tick run.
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

    // --- The GL context, which the host makes and owns ---------------------------------------------
    // The host's context may be lost next (Android's surface view drops it while the app is away):
    // called while it is still current, what exists only in GL (drawn render targets) is read back.
    void contextMayBeLost();
    // The host made a new context current in place of a lost one: the installed device starts again on
    // it and every GL object the engine holds is made again there.
    void contextReplaced();

    // --- The services, in the order of making -----------------------------------------------------
    // Null only while the stage ends, for a service already ended.
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionRunner* getActionRunner() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    NotificationCenter* getNotificationCenter() const { return notificationCenter_.get(); }
    HostCalls* getHostCalls() const { return hostCalls_.get(); }
    Settings* getSettings() const { return settings_.get(); }
    Audio* getAudio() const { return audio_.get(); }
    ShaderLibrary* getShaderLibrary() const override { return shaderLibrary_.get(); }
    TextureLibrary* getTextureLibrary() const override { return textureLibrary_.get(); }
    SheetLibrary* getSheetLibrary() const override { return sheetLibrary_.get(); }
    SkeletonLibrary* getSkeletonLibrary() const override { return skeletonLibrary_.get(); }
    EditorAnimationLibrary* getEditorAnimationLibrary() const { return editorAnimationLibrary_.get(); }
    LayoutFileReader* getLayoutFileReader() const { return layoutFileReader_.get(); }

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
    friend void shutdown();

    Stage();
    ~Stage() override;
    // Makes the services in order; getInstance() already answers with this stage, so that a service may
    // reach those made before it.
    void startServices();
    // Ends the scenes, empties the scheduler, the actions and the listeners, then ends the services in
    // the reverse order of making.
    void endServices();
    void switchToNextScene();
    void publishDesignSize() const;
    void drawScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionRunner> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<NotificationCenter> notificationCenter_;
    std::unique_ptr<HostCalls> hostCalls_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<ShaderLibrary> shaderLibrary_;
    std::unique_ptr<TextureLibrary> textureLibrary_;
    std::unique_ptr<SheetLibrary> sheetLibrary_;
    std::unique_ptr<SkeletonLibrary> skeletonLibrary_;
    std::unique_ptr<EditorAnimationLibrary> editorAnimationLibrary_;
    std::unique_ptr<LayoutFileReader> layoutFileReader_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    float animationInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    bool endRequested_ = false;
    int endStatus_ = 0;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    // The draw calls of the last frame that a trace line reported (-1 before the first).
    int tracedDrawCalls_ = -1;
    // The scene whose textures a trace line reported last (compared, never followed).
    const Scene* tracedScene_ = nullptr;
};

// Ends the stage and every service it owns, in the reverse order of making; nothing happens while no
// stage lives. The next getInstance() of the stage or of a service makes a new stage.
void shutdown();

} // namespace engine

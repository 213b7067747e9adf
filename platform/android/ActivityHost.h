// ActivityHost: the game as the Android activity drives it, one call per lifecycle step of the activity
// and its GL surface view: launch (files, then the game's start hook), surface created (the GL context
// is ready: the first time the device, the renderer and the application's launch, later a rebuild of
// every GL object the engine holds, since a new context has none of them), surface changed (the frame
// size), one frame (input pushed since the last frame is delivered, then the stage's step), touches,
// the back key, tilt samples, pause and resume (background and foreground, delivered at once), and the
// end of the activity (the game's teardown, then the engine's).
//
// Every call runs on the GL thread, the thread that made the first call; a call from another thread, or
// one that comes in the wrong order (a frame before the surface, input after the end), is refused with
// one log line naming it. Depends on the engine's core, events, platform and render folders and on the
// game's start hook.
#pragma once

#include "core/GameClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class InputQueue;
class View;
class RenderDevice;
class Renderer;
} // namespace engine

namespace android_host {

class ActivityHost {
public:
    enum class TouchPhase : int {
        Began = 0,     // a pointer goes down
        Moved = 1,     // it moves while down
        Ended = 2,     // it is lifted
        Cancelled = 3, // the system took it away
    };

    // The one host of the library.
    static ActivityHost& instance();

    ActivityHost();
    ~ActivityHost();
    ActivityHost(const ActivityHost&) = delete;
    ActivityHost& operator=(const ActivityHost&) = delete;

    // `assetRoot`: the folder the game's assets are read from; `dataDir`: where settings are written
    // (empty: the engine's default). `jniEnv` goes to the start hook.
    void launch(const std::string& assetRoot, const std::string& dataDir, void* jniEnv);
    void surfaceCreated();
    void surfaceChanged(int width, int height);
    void drawFrame();
    // `x`, `y` in pixels of the surface, from its top left.
    void touch(TouchPhase phase, int pointerId, float x, float y);
    void backKey(bool pressed);
    // In g along the device axes; `timestamp` in seconds.
    void tilt(float x, float y, float z, double timestamp);
    void pause();
    void resume();
    void end();
    // The last frame drawn, as ARGB pixels top row first (the layout of an Android bitmap), with its
    // width and height; empty when no frame can be read.
    std::vector<std::int32_t> readFrame(int& width, int& height);

    // What the host knows of the activity, for the log and for tests.
    bool isLaunched() const { return state_ >= State::Running; }
    int surfacesCreated() const { return surfacesCreated_; }

private:
    enum class State : int {
        Loaded = 0,   // the library is loaded; no launch yet
        Launched = 1, // files and the application are set up; no surface yet
        Running = 2,  // the application launched on a surface
        Ended = 3,    // the activity ended; every call is refused
    };

    // False (with one log line naming the call) on another thread than the GL thread.
    bool onGlThread(const char* call);
    // False (logged) unless the application runs on a surface.
    bool running(const char* call) const;
    bool startOnFirstSurface();
    void releaseEngine();

    State state_ = State::Loaded;
    std::thread::id glThread_;
    bool threadKnown_ = false;
    bool paused_ = false;
    int surfacesCreated_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool frameDrawn_ = false;
    // Wall time between frames turned into ticks of 1/60 s; paused while the activity is.
    engine::GameClock clock_;
    double inputTime_ = 0.0;
    std::unique_ptr<engine::View> view_;
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::InputQueue> queue_;
};

} // namespace android_host

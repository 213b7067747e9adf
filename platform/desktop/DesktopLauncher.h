// DesktopLauncher: runs an application on the desktop. It sets up files, the random seed and tracing from
// the launch options (and opens the input record), makes the view the application asks for (an SDL window, a
// headless GL view, or a plain view without GL under --no-render) with a renderer, and then runs frames: a
// window as many ticks of 1/60 s a frame as its GameClock asks, an offscreen run one. A tick: input (the
// autoplayer, the input script and SDL events, translated by DesktopInput into the engine's input queue) →
// the queue's delivery → stage tick; then the frame is drawn and presented. At the end it saves the
// screenshot and the scene tree that were asked for.
#pragma once

#include "Autoplayer.h"
#include "DesktopInput.h"
#include "InputRecorder.h"
#include "InputScript.h"
#include "LaunchOptions.h"
#include "SdlWindowView.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/GameClock.h"

#include <fstream>
#include <memory>

namespace engine {
class Application;
class InputQueue;
class View;
class Bitmap;
class RenderDevice;
class Renderer;
} // namespace engine

namespace desktop {

class DesktopLauncher {
public:
    explicit DesktopLauncher(LaunchOptions options);
    ~DesktopLauncher();
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;

    // Launches the application and runs it until the window closes, the stage ends or the frame count
    // is reached. The process exit status: 0, or 1 when it could not start or an output failed. The
    // application must be destroyed before the launcher, which ends the engine.
    int run(engine::Application& application);

private:
    bool setUp();
    // With --autoplay: the autoplayer, from the tables under the asset root, its choices drawn from `seed`.
    // False when the tables cannot be read.
    bool setUpAutoplayer(unsigned int seed);
    engine::View* createView(const std::string& name, const engine::Rect& rect);
    // One drawn frame and the ticks before it; false when the run should end.
    bool runFrame(long frame);
    // One tick at game time `time`; false when the autoplayer has ended the run.
    bool runTick(double time);
    void pollSdlEvents(double time);
    engine::Bitmap* readFrame();
    bool writeScreenshot();
    // Ends the autoplayer's watch on the trace and the log.
    void stopWatching();
    void tearDown();

    LaunchOptions options_;
    std::unique_ptr<engine::InputQueue> queue_;
    std::unique_ptr<DesktopInput> input_;
    InputScript script_;
    InputRecorder recorder_;
    std::unique_ptr<Autoplayer> autoplayer_;
    // The log's sink before the autoplayer's watch went in front of it.
    engine::LogSink previousLogSink_;
    bool watchingLog_ = false;
    std::unique_ptr<engine::View> view_;
    SdlWindowView* window_ = nullptr;
    // The GLES 2 device on the view's context, or the null device with --no-render.
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::Renderer> renderer_;
    SDL_Sensor* accelerometer_ = nullptr;
    bool sensorsStarted_ = false;
    engine::RefPtr<engine::Bitmap> lastFrame_;
    // With --frame-times: one line a frame.
    std::ofstream frameTimes_;
    // A window's frames: wall time turned into ticks.
    engine::GameClock clock_;
    // Ticks run so far (--frames counts them).
    long ticksRun_ = 0;
    bool quit_ = false;
};

} // namespace desktop

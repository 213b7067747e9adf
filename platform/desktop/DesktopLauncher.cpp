#include "DesktopLauncher.h"

#include "DesktopHostBackend.h"
#include "HeadlessView.h"
#include "SceneTreeDump.h"
#include "SignalWatcher.h"
#include "WindowStateStore.h"
#include "base/Log.h"
#include "core/PictureSaver.h"
#include "core/Stage.h"
#include "core/Trace.h"
#include "events/InputQueue.h"
#include "render/Bitmap.h"
#include "render/GlesRenderDevice.h"
#include "render/NullRenderDevice.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "scene/Scene.h"
#include "system/Application.h"
#include "system/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace desktop {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The game time of a tick, as input scripts and records count it.
double tickTime(long tick) {
    return static_cast<double>(tick) * kFrameSeconds;
}
// Drawn for the game by art/make_window_icon.py.
constexpr const char* kWindowIcon = "desktop/icon.png";

// Settings are written whenever they change; a folder that takes no files is said once, at the start,
// with the reason, instead of leaving the player to find out from a failed write later.
void reportUnwritableDataFolder(const std::string& folder) {
    std::string probe = folder + ".write-check-XXXXXX";
    const int file = ::mkstemp(probe.data());
    if (file >= 0) {
        ::close(file);
        ::unlink(probe.c_str());
        return;
    }
    ENGINE_LOG_WARN("data folder \"%s\" cannot be written (%s); settings will not be kept", folder.c_str(),
                    std::strerror(errno));
}

} // namespace

DesktopLauncher::DesktopLauncher(LaunchOptions options)
    : options_(std::move(options)) {}

DesktopLauncher::~DesktopLauncher() {
    tearDown();
}

bool DesktopLauncher::setUp() {
    engine::Files* files = engine::Files::getInstance();
    // Both folders come absolute from the command line's reading.
    if (!options_.assets.empty()) {
        files->setAssetRoot(options_.assets);
    }
    if (!options_.dataDir.empty()) {
        files->setWritablePath(options_.dataDir);
    }
    reportUnwritableDataFolder(files->getWritablePath());
    const unsigned int seed = options_.seed ? *options_.seed : static_cast<unsigned int>(std::time(nullptr));
    std::srand(seed);
    engine::Trace::setEnabled(options_.trace);
    if (!options_.inputFile.empty() && !script_.load(options_.inputFile)) {
        return false;
    }
    if (!options_.recordFile.empty() && !recorder_.open(options_.recordFile, seed)) {
        return false;
    }
    if (options_.autoplay && !setUpAutoplayer(seed)) {
        return false;
    }
    if (!options_.frameTimesFile.empty()) {
        frameTimes_.open(options_.frameTimesFile, std::ios::trunc);
        if (!frameTimes_) {
            ENGINE_LOG_ERROR("%s: frame times cannot be written (%s)", options_.frameTimesFile.c_str(),
                             std::strerror(errno));
            return false;
        }
    }
    engine::View::setCreator(
        [this](const std::string& name, const engine::Rect& rect, float) { return createView(name, rect); });
    return true;
}

bool DesktopLauncher::setUpAutoplayer(unsigned int seed) {
    PlayTables tables;
    std::string error;
    if (!tables.load(error)) {
        ENGINE_LOG_ERROR("autoplay: %s", error.c_str());
        return false;
    }
    // Every patient once; one patient once; or as many levels as asked, the patients in turn.
    const int first = options_.autoplayPatient.value_or(1);
    const long levels = options_.autoplayLevels.value_or(options_.autoplayPatient ? 1 : 6);
    std::vector<int> patients;
    for (long level = 0; level < levels; ++level) {
        patients.push_back(static_cast<int>((first - 1 + level) % 6) + 1);
    }
    // What the screen shows when a photo is taken, where the offscreen framebuffer keeps it.
    Autoplayer::FrameReader readScreen;
    if (options_.headless && !options_.noRender) {
        readScreen = [this] { return engine::RefPtr<engine::Bitmap>(renderer_ ? readFrame() : nullptr); };
    }
    autoplayer_ = std::make_unique<Autoplayer>(std::move(tables), std::move(patients),
                                               DesktopHostBackend::picturesFolderFor(options_.dataDir),
                                               std::move(readScreen), seed, options_.autoplayBackKey);
    // The autoplayer checks what happened from the game's own trace and error lines, traced or not.
    engine::Trace::setWatcher([this](const std::string& what) {
        autoplayer_->traced(what, engine::Stage::getInstance()->getGameTime());
    });
    previousLogSink_ = engine::setLogSink([this](engine::LogLevel level, const std::string& message) {
        if (level == engine::LogLevel::Error) {
            autoplayer_->errorLogged(message);
        }
        if (previousLogSink_) {
            previousLogSink_(level, message);
        } else {
            engine::writeLogLine(level, message);
        }
    });
    watchingLog_ = true;
    return true;
}

engine::View* DesktopLauncher::createView(const std::string& name, const engine::Rect& rect) {
    if (!ENGINE_ASSERT(!view_, "the launcher makes one view")) {
        return view_.get();
    }
    const int width = static_cast<int>(rect.size.width);
    const int height = static_cast<int>(rect.size.height);
    // 1. The surface: none, an offscreen framebuffer, or a window.
    if (options_.noRender) {
        view_ = std::make_unique<engine::View>();
        view_->setFrameSize(rect.size.width, rect.size.height);
    } else if (options_.headless) {
        auto headless = std::make_unique<desktop::HeadlessView>();
        if (!headless->create(width, height)) {
            return nullptr;
        }
        view_ = std::move(headless);
    } else {
        auto window = SdlWindowView::create(name, rect, WindowStateStore::load());
        if (!window) {
            return nullptr;
        }
        window_ = window.get();
        window_->setIcon(kWindowIcon);
        // A window's frame is gone once it is shown, and any frame may turn out to be the last, so every
        // frame is kept just before it is shown when a screenshot is asked for.
        window_->setBeforeSwap([this] {
            if (!options_.screenshotFile.empty()) {
                lastFrame_ = readFrame();
            }
        });
        view_ = std::move(window);
    }
    view_->setViewName(name);
    // 2. The device and the renderer on it: GLES 2 on the view's context (programs made on any other
    // context do not work here), or the null device, which draws nothing.
    if (options_.noRender) {
        device_ = std::make_unique<engine::NullRenderDevice>();
    } else {
        device_ = std::make_unique<engine::GlesRenderDevice>();
    }
    engine::RenderDevice::install(device_.get());
    engine::ShaderLibrary::getInstance()->clear();
    renderer_ = std::make_unique<engine::Renderer>(*device_);
    if (!renderer_->init(*engine::ShaderLibrary::getInstance())) {
        renderer_.reset();
        return nullptr;
    }
    engine::Stage::getInstance()->setRenderer(renderer_.get());
    return view_.get();
}

int DesktopLauncher::run(engine::Application& application) {
    if (!setUp()) {
        return 1;
    }
    // 1. Launch: the application asks for its view and shows its first scene.
    application.contextAttributes();
    if (!application.onLaunch()) {
        ENGINE_LOG_ERROR("the application did not finish launching");
        return 1;
    }
    engine::Stage* director = engine::Stage::getInstance();
    if (!director->getView()) {
        ENGINE_LOG_ERROR("the application runs without a view");
        return 1;
    }
    queue_ = std::make_unique<engine::InputQueue>(
        *director->getEventDispatcher(), &application,
        [](const std::string& line) { engine::Trace::line("%s", line.c_str()); });
    input_ = std::make_unique<DesktopInput>(*queue_);
    if (window_) {
        // Escape takes a fullscreen window back to a window before it is the back key.
        input_->setFullscreenExit([this] {
            if (!window_->isFullscreen()) {
                return false;
            }
            window_->toggleFullscreen();
            return true;
        });
    }
    if (recorder_.isOpen()) {
        input_->setRecorder(&recorder_);
    }
    if (window_ && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        sensorsStarted_ = true;
        for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer_ = SDL_SensorOpen(i);
            }
        }
    }
    // 2. Frames, until the ticks asked for have run.
    long frame = 0;
    while (!quit_ && !SignalWatcher::received() && !director->isEndRequested() &&
           (!options_.frames || ticksRun_ < *options_.frames)) {
        if (!runFrame(frame)) {
            break;
        }
        ++frame;
    }
    // 3. The window's place for the next run; what was asked for at the end; a run ended by a signal was
    // not meant to finish, and a run the application ended as failed fails.
    if (window_) {
        WindowStateStore::save(window_->placement());
    }
    int status = director->getEndStatus();
    if (const int signal = SignalWatcher::received()) {
        ENGINE_LOG_INFO("ending: SIG%s received", sigabbrev_np(signal));
        status = SignalWatcher::exitStatus(signal);
    } else if (autoplayer_ && autoplayer_->outcome() != Autoplayer::Outcome::Done) {
        const std::string report =
            autoplayer_->report().empty() ? "not finished when the run ended" : autoplayer_->report();
        stopWatching();
        ENGINE_LOG_ERROR("autoplay: %s", report.c_str());
        status = 1;
    }
    if (!options_.screenshotFile.empty() && !writeScreenshot()) {
        status = 1;
    }
    if (!options_.dumpTreeFile.empty() &&
        !SceneTreeDump::writeFile(director->getRunningScene(), options_.dumpTreeFile)) {
        status = 1;
    }
    return status;
}

bool DesktopLauncher::runFrame(long frame) {
    const Uint64 started = SDL_GetTicks64();
    const double cpuStarted = frameTimes_.is_open() ? clockMs(CLOCK_THREAD_CPUTIME_ID) : 0.0;
    const double wallStarted = clockMs(CLOCK_MONOTONIC);
    // 1. A window runs the ticks its wall time asks for, so that the game keeps real time at any frame
    // rate; offscreen runs go one tick a frame, as fast as they can.
    long ticks = window_ ? clock_.ticksForFrame(wallStarted / 1e3) : 1;
    if (options_.frames) {
        ticks = std::min(ticks, *options_.frames - ticksRun_);
    }
    // Window events come once a frame and go to the queue with the time of the next tick, which delivers
    // them.
    if (window_) {
        pollSdlEvents(tickTime(ticksRun_));
    } else {
        // Offscreen the ticks outrun the clock: a photo being written would be over at a tick that
        // depends on the machine's load. It is waited for, so that a run is the same at any speed.
        engine::PictureSaver::waitUntilEveryWritten();
    }
    engine::Stage* stage = engine::Stage::getInstance();
    for (long tick = 0; tick < ticks && !quit_ && !SignalWatcher::received() && !stage->isEndRequested();
         ++tick) {
        if (!runTick(tickTime(ticksRun_))) {
            return false;
        }
        ++ticksRun_;
    }
    // 2. The frame drawn once; a window presents it.
    stage->drawFrame();
    if (frameTimes_.is_open()) {
        char line[64];
        std::snprintf(line, sizeof line, "%ld %.3f %.3f\n", frame,
                      clockMs(CLOCK_THREAD_CPUTIME_ID) - cpuStarted, clockMs(CLOCK_MONOTONIC) - wallStarted);
        frameTimes_ << line;
    }
    // 3. A window waits out the rest of a tick, so that it does not spin where the swap does not wait for
    // the display.
    if (window_) {
        const Uint64 spent = SDL_GetTicks64() - started;
        const auto budget = static_cast<Uint64>(kFrameSeconds * 1000.0f);
        if (spent < budget) {
            SDL_Delay(static_cast<Uint32>(budget - spent));
        }
    }
    return !quit_;
}

bool DesktopLauncher::runTick(double time) {
    // Input due now, from the autoplayer, the script and the window, all through the queue, which hands
    // it on.
    if (autoplayer_) {
        autoplayer_->step(time, engine::Stage::getInstance()->getRunningScene(), *input_);
        if (autoplayer_->outcome() != Autoplayer::Outcome::Playing) {
            return false;
        }
    }
    for (const ScriptedInput& event : script_.takeDue(time)) {
        input_->inject(event, time);
    }
    queue_->deliver(time);
    engine::Stage::getInstance()->runTick(kFrameSeconds);
    return true;
}

void DesktopLauncher::pollSdlEvents(double time) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit_ = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_->updateFrameSize();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MOVED) {
            window_->updatePlacement();
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            window_->toggleFullscreen();
        }
        input_->handleSdlEvent(event, view_.get(), time);
    }
}

engine::Bitmap* DesktopLauncher::readFrame() {
    // The frame only, without the bars a window may show around it.
    const engine::Size frame = view_->getFrameSize();
    const engine::Vec2 offset = view_->getFrameOffset();
    const float bottom = view_->getSurfaceSize().height - offset.y - frame.height;
    return renderer_->readPixels(static_cast<int>(offset.x), static_cast<int>(bottom),
                                 static_cast<int>(frame.width), static_cast<int>(frame.height));
}

bool DesktopLauncher::writeScreenshot() {
    if (!renderer_ || !view_ || !device_->draws()) {
        ENGINE_LOG_ERROR("%s: no screenshot without drawing (--no-render)", options_.screenshotFile.c_str());
        return false;
    }
    // The offscreen framebuffer still holds the last frame; a window's was kept before it was shown.
    engine::Bitmap* image = window_ ? lastFrame_.get() : readFrame();
    if (!image || !image->saveToFile(options_.screenshotFile)) {
        ENGINE_LOG_ERROR("%s: screenshot cannot be saved", options_.screenshotFile.c_str());
        return false;
    }
    return true;
}

void DesktopLauncher::stopWatching() {
    engine::Trace::setWatcher(nullptr);
    if (watchingLog_) {
        engine::setLogSink(std::move(previousLogSink_));
        watchingLog_ = false;
    }
}

void DesktopLauncher::tearDown() {
    stopWatching();
    // The queue hands input to the stage's dispatcher, which goes next.
    input_.reset();
    queue_.reset();
    // The engine lets go of its GL objects while the context still exists.
    engine::shutdown();
    lastFrame_.reset();
    renderer_.reset();
    if (device_) {
        engine::RenderDevice::install(nullptr);
        device_.reset();
    }
    if (accelerometer_) {
        SDL_SensorClose(accelerometer_);
        accelerometer_ = nullptr;
    }
    if (sensorsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
        sensorsStarted_ = false;
    }
    if (view_) {
        view_->end();
        view_.reset();
    }
    engine::View::setCreator(nullptr);
    // Every part of SDL the game started has ended above; SDL_Quit also ends what SDL started for itself
    // (its D-Bus connection among others), which a leak check at exit would otherwise report.
    SDL_Quit();
}

} // namespace desktop

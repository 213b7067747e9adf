/*
 * Passes game requests to the host and brings its answers back through one shared instance. Work
 * that has to wait goes through the engine's schedulers: a backdrop waits on the running scene, or
 * on the bridge while there is none, and a video result crosses to the main thread and then takes
 * one more scheduler step before its callback runs. Deferred code that may outlive the bridge
 * checks _currInstance directly instead of calling sharedInstance, which would create a new one.
 */
#include "PSData/PSDataLevel.h"

#include "PSData/PSSaveManage.h"

#include "base/Log.h"
#include "core/Scheduler.h"
#include "core/Stage.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "host/HostNatives.h"
#include "scene/Scene.h"
#include "scene/SolidLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

engine::HostCalls* Host() {
    return engine::HostCalls::getInstance();
}

void CallVoid(const char* method) {
    Host()->callVoid(engine::kHostActivityClass, method, "()V");
}

// A null text goes to the host as an empty string.
void CallWithText(const char* method, const char* text) {
    Host()->callVoid(engine::kHostActivityClass, method, "(Ljava/lang/String;)V",
                     {std::string(text ? text : "")});
}

// The host's answer, or true when it lacks the method.
bool CallBoolOrTrue(const char* method) {
    bool answer = true;
    Host()->callBool(engine::kHostActivityClass, method, "()Z", answer);
    return answer;
}

} // namespace

PSDataLevel* PSDataLevel::_currInstance = nullptr;

PSDataLevel::PSDataLevel() {
    engine::HostNatives::setVideoCompleteHandler(&PSDataLevel::watchVideoComplete);
}

// The timers set on the scheduler with this bridge as target capture a raw pointer to it, so they
// are cancelled here. The stage is asked for only if it still exists.
PSDataLevel::~PSDataLevel() {
    engine::HostNatives::setVideoCompleteHandler(nullptr);
    if (engine::Stage::hasInstance()) {
        engine::Stage::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    }
}

void PSDataLevel::createInstance() {
    // The old bridge goes before the new one is made, because its destructor clears the video
    // handler. In the other order it would wipe out the handler the new constructor had just set.
    deleteInstance();
    _currInstance = new PSDataLevel();
}

// Creates the bridge on demand, so a call after deleteInstance brings a new one to life, with the
// timer back at its start value.
PSDataLevel* PSDataLevel::sharedInstance() {
    if (!_currInstance) {
        _currInstance = new PSDataLevel();
    }
    return _currInstance;
}

void PSDataLevel::deleteInstance() {
    if (_currInstance) {
        // Cleared first, so that nothing the destructor sets off finds a bridge half gone.
        PSDataLevel* instance = _currInstance;
        _currInstance = nullptr;
        instance->release();
    }
}

// --- Host methods ---------------------------------------------------------------------------------------

void PSDataLevel::share() {
    CallVoid("share");
}

void PSDataLevel::comment() {
    CallVoid("comment");
}

bool PSDataLevel::checkCanSaveImg() {
    return CallBoolOrTrue("checkCanSaveImg");
}

std::string PSDataLevel::getCaptureImgPath() {
    // Stays empty unless the host call fills it, which is how a missing path becomes an empty
    // string.
    std::optional<std::string> path;
    Host()->callString(engine::kHostActivityClass, "getCaptureImgPath", "()Ljava/lang/String;", path);
    return path.value_or("");
}

void PSDataLevel::FlushCapturePicture(const char* path) {
    CallWithText("flushCameraEnviroment", path);
}

void PSDataLevel::shareToEmail(const char* path) {
    CallWithText("sendEmail", path);
}

void PSDataLevel::ShowParentsMail() {
    CallVoid("showParentsMail");
}

void PSDataLevel::ExitGame() {
    CallVoid("ExitGame");
}

void PSDataLevel::showAndordTestLog(const char* text) {
    CallWithText("showAndordTestLog", text);
}

void PSDataLevel::showBannerAD() {
    CallVoid("showBannerAD");
}

void PSDataLevel::hideBannerAD() {
    CallVoid("hideBannerAD");
}

// The timer starts at 30 and has to reach 150, so the first advertisement can show after 120
// seconds of ticks and each later one 150 seconds after the one before. A call that comes too
// early is dropped, not queued.
void PSDataLevel::ShowPopAD() {
    if (pop_up_timer_ < kPopAdInterval) {
        return;
    }
    CallVoid("showInterstitialAd");
    // Reset even when the host has no advertisement to show, so that the next one waits its turn.
    pop_up_timer_ = 0.0f;
}

bool PSDataLevel::HaveNativeAd() {
    return CallBoolOrTrue("hasNaiveAd");
}

void PSDataLevel::ShowNativeAdWithRect(int x, int y, int w, int h) {
    // Each new request gets the full number of retries, whatever an earlier one used up.
    backdrop_retries_ = 0;
    addNativeAdShowBg(x, y, w, h);
    Host()->callVoid(engine::kHostActivityClass, "showNativeAd", "(IIII)V", {x, y, w, h});
}

void PSDataLevel::HideNativeAd() {
    if (engine::SolidLayer* shown = backdrop()) {
        shown->setVisible(false);
    }
    // The hidden layer remains a child of its scene; only the bridge's reference is dropped. From
    // here backdrop() answers null, so the next request adds a new layer.
    backdrop_.reset();
    // A backdrop still waiting to be added would otherwise appear after the advertisement has gone.
    engine::Stage* director = engine::Stage::getInstance();
    if (engine::Scene* scene = director->getRunningScene()) {
        scene->unschedule(kBackdropKey);
    }
    // The waiting callback sits on the scene or on the bridge, depending on whether a scene was
    // running when it was set, so both places are cleared.
    director->getScheduler()->unschedule(kBackdropKey, this);
    CallVoid("hideNativeAd");
}

bool PSDataLevel::CanPlayVideo() {
    return CallBoolOrTrue("hasVideoAd");
}

void PSDataLevel::PlayVideoAD(const char* name, std::function<void()> callback) {
    // Stored before the host is called, so that it is in place whenever the result arrives. A
    // callback still waiting from an earlier video is replaced and will not run.
    video_callback_ = std::move(callback);
    CallWithText("playVideo", name);
}

// --- Timers, backdrop and video result ------------------------------------------------------------------

void PSDataLevel::Tick(float dt) {
    pop_up_timer_ = std::min(pop_up_timer_ + dt, kPopTimerCap);
}

void PSDataLevel::addNativeAdShowBg(int x, int y, int w, int h) {
    // Stored even when a backdrop already shows, though that layer keeps its own place and size.
    // The retry reads the rectangle from here.
    native_ad_rect_ = {x, y, w, h};
    if (backdrop()) {
        return;
    }
    engine::Stage* director = engine::Stage::getInstance();
    if (engine::Scene* scene = director->getRunningScene()) {
        // The callback belongs to the scene, so it goes with the scene; the bridge is looked up when it
        // fires, since the bridge may have been replaced meanwhile.
        scene->scheduleOnce(
            [scene, x, y, w, h](float) {
                if (_currInstance) {
                    _currInstance->AddBackdrop(scene, x, y, w, h);
                }
            },
            kBackdropDelay, kBackdropKey);
        return;
    }
    // The same key on the bridge: the retry is cancelled with the backdrop that waits.
    director->getScheduler()->scheduleOnce([this](float dt) { delayShowBg(dt); }, this, kBackdropDelay,
                                           kBackdropKey);
}

// The counter is compared before it grows, so 0, 1 and 2 pass and 3 stops the chain. With no scene
// at all, the running scene is looked for at about 0, 0.1, 0.2 and 0.3 seconds, and the callback
// at 0.4 gives up.
void PSDataLevel::delayShowBg(float) {
    if (backdrop_retries_++ < kBackdropRetries) {
        addNativeAdShowBg(native_ad_rect_.x, native_ad_rect_.y, native_ad_rect_.width,
                          native_ad_rect_.height);
    }
}

void PSDataLevel::AddBackdrop(engine::Scene* scene, int x, int y, int w, int h) {
    engine::SolidLayer* layer = engine::SolidLayer::create(engine::Color4B(0, 0, 0, 255),
                                                           static_cast<float>(w), static_cast<float>(h));
    // This reference keeps the layer alive after its scene has dropped it, so that backdrop() can
    // still ask whether it is running.
    backdrop_ = layer;
    scene->addChild(layer, kBackdropZOrder);
    // The rectangle's corner is converted into the scene's own coordinates, since a child is
    // placed relative to its parent.
    layer->setPosition(scene->toLocal(engine::Vec2(static_cast<float>(x), static_cast<float>(y))));
}

engine::SolidLayer* PSDataLevel::backdrop() const {
    // A backdrop that left the stage with its scene is no backdrop any more.
    return backdrop_ && backdrop_->isRunning() ? backdrop_.get() : nullptr;
}

// A nonzero result leaves the callback stored, so a later zero result can still run it. The name
// is not compared with the video that was asked for.
void PSDataLevel::videoResultCall(const char*, int result) {
    if (result != 0 || !video_callback_) {
        return;
    }
    // Cleared before the call, so that the callback may start another video.
    std::function<void()> callback = std::move(video_callback_);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly;
    // has_video_callback depends on that.
    video_callback_ = nullptr;
    callback();
}

// The result and name are captured by value, because the lambda may run after this function has
// returned and the caller's string has gone.
void PSDataLevel::watchVideoComplete(int result, const std::string& name) {
    // This runs on the host's thread: only the hand-over to the main thread touches the engine, and the
    // bridge itself is looked at there.
    const bool handedOver = engine::Stage::runOnMainThread([result, name] {
        if (_currInstance) {
            _currInstance->ScheduleVideoResult(name, result);
        }
    });
    if (!handedOver) {
        ENGINE_LOG_WARN("video '%s' completed with result %d before the game started; dropped", name.c_str(),
                        result);
    }
}

// With a delay of 0 the callback runs from the scheduler, not inside the hand-over. The bridge is
// the target, so destroying it first cancels the result.
void PSDataLevel::ScheduleVideoResult(const std::string& name, int result) {
    engine::Stage::getInstance()->getScheduler()->scheduleOnce(
        [this, name, result](float) { videoResultCall(name.c_str(), result); }, this, 0.0f,
        kVideoCallbackKey);
}

// tm_year counts from 1900 and tm_mon from 0, so 126 and 2 give 2026 and 03; 5 March 2026 at
// 07:08:09 becomes "20260305070809". Two calls within the same second return the same text.
std::string PSDataLevel::GetCurTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::snprintf(text, sizeof(text), "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// --- Saved look of each dressing slot -------------------------------------------------------------------

namespace {

// The bridge keeps no copy of a look: every getter asks the save manager again and passes along
// its slot's own fallback.
int LoadLook(PS_SAVE_ID id, int fallback) {
    return PSSaveManage::sharedInstance()->getIntSave(id, fallback);
}

void SaveLook(PS_SAVE_ID id, int which) {
    PSSaveManage::sharedInstance()->setIntSave(id, which);
}

} // namespace

// The fallbacks differ by slot, so they are not interchangeable: 3 here, 2 for the eye and 1 for
// the mascara.
int PSDataLevel::getHerHair() {
    return LoadLook(kSaveHair, 3);
}
void PSDataLevel::setHerHair(int which) {
    SaveLook(kSaveHair, which);
}
int PSDataLevel::getHerEye() {
    return LoadLook(kSaveEye, 2);
}
void PSDataLevel::setHerEye(int which) {
    SaveLook(kSaveEye, which);
}
int PSDataLevel::getHerLiner() {
    return LoadLook(kSaveLiner, 3);
}
void PSDataLevel::setHerLiner(int which) {
    SaveLook(kSaveLiner, which);
}
int PSDataLevel::getHerShadow() {
    return LoadLook(kSaveShadow, 3);
}
void PSDataLevel::setHerShadow(int which) {
    SaveLook(kSaveShadow, which);
}
int PSDataLevel::getHerMascara() {
    return LoadLook(kSaveMascara, 1);
}
void PSDataLevel::setHerMascara(int which) {
    SaveLook(kSaveMascara, which);
}
int PSDataLevel::getHerLash() {
    return LoadLook(kSaveLash, 1);
}
void PSDataLevel::setHerLash(int which) {
    SaveLook(kSaveLash, which);
}
int PSDataLevel::getHerBlusher() {
    return LoadLook(kSaveBlusher, 1);
}
void PSDataLevel::setHerBlusher(int which) {
    SaveLook(kSaveBlusher, which);
}
// The two lip slots are saved under separate ids, so setting one leaves the other as it was.
int PSDataLevel::getHerLip1() {
    return LoadLook(kSaveLip1, 1);
}
void PSDataLevel::setHerLip1(int which) {
    SaveLook(kSaveLip1, which);
}
int PSDataLevel::getHerLip2() {
    return LoadLook(kSaveLip2, 1);
}
void PSDataLevel::setHerLip2(int which) {
    SaveLook(kSaveLip2, which);
}
int PSDataLevel::getHerEarring() {
    return LoadLook(kSaveEarring, 4);
}
void PSDataLevel::setHerEarring(int which) {
    SaveLook(kSaveEarring, which);
}
int PSDataLevel::getHerNecklace() {
    return LoadLook(kSaveNecklace, 4);
}
void PSDataLevel::setHerNecklace(int which) {
    SaveLook(kSaveNecklace, which);
}
// The fallback is 3 here, while the earring, necklace, tiara, shoes and bag use 4.
int PSDataLevel::getHerDress() {
    return LoadLook(kSaveDress, 3);
}
void PSDataLevel::setHerDress(int which) {
    SaveLook(kSaveDress, which);
}
int PSDataLevel::getHerTiara() {
    return LoadLook(kSaveTiara, 4);
}
void PSDataLevel::setHerTiara(int which) {
    SaveLook(kSaveTiara, which);
}
int PSDataLevel::getHerShoes() {
    return LoadLook(kSaveShoes, 4);
}
void PSDataLevel::setHerShoes(int which) {
    SaveLook(kSaveShoes, which);
}
int PSDataLevel::getHerBag() {
    return LoadLook(kSaveBag, 4);
}
void PSDataLevel::setHerBag(int which) {
    SaveLook(kSaveBag, which);
}

// PSDataLevel: the game's door to its host application. Each host operation calls a static method of the
// host activity class by its exact name and JNI signature through the engine's host calls, and answers
// what the game needs when the host lacks the method. The bridge also spaces full-screen advertisements
// with a timer ticked every frame, keeps a black backdrop behind a native advertisement, and holds the
// callback of a rewarded video, whose result the host reports on its own thread. It carries the saved
// look of each dressing slot as well.
// Uses: engine/host (HostCalls, HostNatives), engine/core (Stage, Scheduler), engine/scene
// (SolidLayer), PSSaveManage.
#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class SolidLayer;
class Scene;
} // namespace engine

class PSDataLevel : public engine::Ref {
public:
    // Where the pop-up timer starts, where it stops growing, and what it must reach before a full-screen
    // advertisement may show.
    static constexpr float kPopTimerStart = 30.0f;
    static constexpr float kPopTimerCap = 200.0f;
    static constexpr float kPopAdInterval = 150.0f;
    // The backdrop waits this long before it is added, and is tried again this many times while no scene
    // runs.
    static constexpr float kBackdropDelay = 0.1f;
    static constexpr int kBackdropRetries = 3;
    // Keys of the one-shot callbacks: the backdrop's on the scene, the rewarded video's result on the
    // bridge.
    static constexpr const char* kBackdropKey = "add_white_rectangle_key";
    static constexpr const char* kVideoCallbackKey = "video_callback_key";
    // The backdrop's place among the scene's children: above everything the game shows.
    static constexpr int kBackdropZOrder = 9999;

    // The last rectangle asked for a native advertisement.
    struct NativeAdRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Destroys an existing bridge first: every call makes a fresh one.
    static void createInstance();
    static PSDataLevel* sharedInstance();
    static void deleteInstance();

    // --- Host methods -------------------------------------------------------------------------------
    // The host's share dialog and the store's rating page.
    void share();
    void comment();
    // Whether a picture may be saved now; true when the host cannot tell.
    bool checkCanSaveImg();
    // Where to write the captured picture; empty when the host has no path.
    std::string getCaptureImgPath();
    // The picture at `path` has just been written.
    void FlushCapturePicture(const char* path);
    void shareToEmail(const char* path);
    void ShowParentsMail();
    // The host closes the application.
    void ExitGame();
    void showAndordTestLog(const char* text);
    void showBannerAD();
    void hideBannerAD();
    // Shows a full-screen advertisement once the pop-up timer allows one, and starts the timer again.
    void ShowPopAD();
    // Whether a native advertisement is ready; true when the host cannot tell.
    bool HaveNativeAd();
    // Asks for the backdrop first, then for the advertisement itself.
    void ShowNativeAdWithRect(int x, int y, int w, int h);
    // Hides the backdrop (if one shows), then the advertisement.
    void HideNativeAd();
    // Whether a rewarded video is ready; true when the host cannot tell.
    bool CanPlayVideo();
    // `callback` runs once, on the main thread, when the host reports the video watched to the end.
    void PlayVideoAD(const char* name, std::function<void()> callback);

    // --- Timers, backdrop and video result ----------------------------------------------------------
    // The pop-up timer grows by dt, up to the cap.
    void Tick(float dt);
    // Remembers the rectangle and, unless a backdrop shows already, adds one to the running scene after a
    // short delay (or tries again later when no scene runs yet).
    void addNativeAdShowBg(int x, int y, int w, int h);
    void delayShowBg(float dt);
    // The main-thread half of a video result: result 0 (watched to the end) runs the stored callback once.
    void videoResultCall(const char* name, int result);
    // The host's report of a rewarded video, on the host's thread: hands the result to the main thread.
    static void watchVideoComplete(int result, const std::string& name);
    // The local time as year, month, day, hour, minute and second, e.g. "20261223062233".
    static std::string GetCurTime();

    // --- Saved look of each dressing slot -----------------------------------------------------------
    int getHerHair();
    void setHerHair(int which);
    int getHerEye();
    void setHerEye(int which);
    int getHerLiner();
    void setHerLiner(int which);
    int getHerShadow();
    void setHerShadow(int which);
    int getHerMascara();
    void setHerMascara(int which);
    int getHerLash();
    void setHerLash(int which);
    int getHerBlusher();
    void setHerBlusher(int which);
    int getHerLip1();
    void setHerLip1(int which);
    int getHerLip2();
    void setHerLip2(int which);
    int getHerEarring();
    void setHerEarring(int which);
    int getHerNecklace();
    void setHerNecklace(int which);
    int getHerDress();
    void setHerDress(int which);
    int getHerTiara();
    void setHerTiara(int which);
    int getHerShoes();
    void setHerShoes(int which);
    int getHerBag();
    void setHerBag(int which);

    // --- State --------------------------------------------------------------------------------------
    float pop_up_timer() const { return pop_up_timer_; }
    const NativeAdRect& native_ad_rect() const { return native_ad_rect_; }
    int backdrop_retries() const { return backdrop_retries_; }
    // The backdrop while it is on the stage, else null.
    engine::SolidLayer* backdrop() const;
    bool has_video_callback() const { return static_cast<bool>(video_callback_); }

private:
    PSDataLevel();
    ~PSDataLevel() override;

    void AddBackdrop(engine::Scene* scene, int x, int y, int w, int h);
    void ScheduleVideoResult(const std::string& name, int result);

    static PSDataLevel* _currInstance;

    float pop_up_timer_ = kPopTimerStart;
    std::function<void()> video_callback_;
    NativeAdRect native_ad_rect_;
    int backdrop_retries_ = 0;
    // Held until hidden; it counts as gone once it has left the stage with its scene.
    engine::RefPtr<engine::SolidLayer> backdrop_;
};

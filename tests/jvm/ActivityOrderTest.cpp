// The activity's natives called out of order, through the host class as Java calls them: each call that
// comes too early, too late, twice or from another thread is refused with one log line naming it, and
// the game goes on (or stays ended) without a crash. The order the activity really uses is played by the
// Java driver (java/activity).
#include "HeadlessGLContext.h"
#include "JavaHost.h"
#include "host/HostClass.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

using jvm_tests::JavaHost;

namespace {

class ActivityOrder : public testing::Test {
protected:
    void SetUp() override {
        if (JavaHost::variant() != "full") {
            GTEST_SKIP() << "needs --host=full";
        }
    }

    // Calls a static native of the host class as Java code does and fails the test if it throws.
    template <typename... Arguments>
    static void call(const char* name, const char* signature, Arguments... arguments) {
        JNIEnv* env = JavaHost::env();
        jclass host = env->FindClass(engine::kHostActivityClass);
        ASSERT_NE(host, nullptr);
        jmethodID method = env->GetStaticMethodID(host, name, signature);
        ASSERT_NE(method, nullptr) << name << signature;
        env->CallStaticVoidMethod(host, method, arguments...);
        EXPECT_FALSE(env->ExceptionCheck()) << name;
        env->ExceptionClear();
        env->DeleteLocalRef(host);
    }
    static bool frameCanBeRead() {
        JNIEnv* env = JavaHost::env();
        jclass host = env->FindClass(engine::kHostActivityClass);
        jmethodID method = env->GetStaticMethodID(host, "nativeReadFrame", "()[I");
        auto frame = static_cast<jintArray>(env->CallStaticObjectMethod(host, method));
        EXPECT_FALSE(env->ExceptionCheck());
        env->ExceptionClear();
        const bool read = frame != nullptr;
        if (frame) {
            env->DeleteLocalRef(frame);
        }
        env->DeleteLocalRef(host);
        return read;
    }
    static void launch() {
        JNIEnv* env = JavaHost::env();
        jstring assets = env->NewStringUTF(VANTREL_ASSET_DIR);
        jstring data = env->NewStringUTF(VANTREL_JVM_DATA_DIR);
        call("nativeLaunch", "(Ljava/lang/String;Ljava/lang/String;)V", assets, data);
        env->DeleteLocalRef(assets);
        env->DeleteLocalRef(data);
    }
    static void drawFrame() { call("nativeDrawFrame", "()V"); }
    // A frame from a Java thread other than the one that made the calls so far.
    static void drawFrameOnAnotherThread() {
        JavaVM* vm = nullptr;
        ASSERT_EQ(JavaHost::env()->GetJavaVM(&vm), JNI_OK);
        std::thread([vm] {
            JNIEnv* env = nullptr;
            ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
            drawFrame();
            vm->DetachCurrentThread();
        }).join();
    }
    static void touchBegan() { call("nativeTouchBegan", "(IFF)V", jint{0}, jfloat{10}, jfloat{10}); }
    static void surfaceCreated() { call("nativeSurfaceCreated", "()V"); }
    static void surfaceChanged() { call("nativeSurfaceChanged", "(II)V", jint{180}, jint{300}); }
};

TEST_F(ActivityOrder, CallsOutOfOrderAreRefusedWithOneLineAndTheGameGoesOn) {
    desktop::HeadlessGLContext surface;
    ASSERT_TRUE(surface.createOnSurface(180, 300));
    struct Step {
        const char* what;
        std::function<void()> call;
        // The log line it must leave ("" for a call that is in order).
        const char* logged;
    };
    const Step steps[] = {
        {"a frame before launch", drawFrame, "draw frame before launch"},
        {"a touch before launch", touchBegan, "touch before launch"},
        {"a surface before launch", surfaceCreated, "surface created before launch"},
        {"launch", launch, ""},
        {"launch again", launch, "launch a second time"},
        {"a frame before the surface", drawFrame, "draw frame before the surface was created"},
        {"a pause before the surface", [] { call("nativePause", "()V"); }, "pause before the surface"},
        {"the surface",
         [] {
             surfaceCreated();
             surfaceChanged();
         },
         ""},
        {"a surface of no size", [] { call("nativeSurfaceChanged", "(II)V", jint{0}, jint{300}); },
         "surface changed to 0 x 300"},
        {"a resume while running", [] { call("nativeResume", "()V"); }, "resume while not paused"},
        {"a frame from another thread", drawFrameOnAnotherThread,
         "draw frame on a thread other than the GL thread"},
        {"frames, a touch, the back key and a tilt sample",
         [] {
             drawFrame();
             touchBegan();
             call("nativeTouchCancelled", "(IFF)V", jint{0}, jfloat{10}, jfloat{10});
             call("nativeBackKey", "(Z)V", jboolean{JNI_TRUE});
             call("nativeBackKey", "(Z)V", jboolean{JNI_FALSE});
             call("nativeTilt", "(FFFD)V", jfloat{0}, jfloat{-1}, jfloat{0}, jdouble{0.5});
             drawFrame();
         },
         ""},
        {"a pause", [] { call("nativePause", "()V"); }, ""},
        {"a pause while paused", [] { call("nativePause", "()V"); }, "pause while paused"},
        {"a frame while paused", drawFrame, "draw frame while paused"},
        {"a resume", [] { call("nativeResume", "()V"); }, ""},
        {"the end", [] { call("nativeEnd", "()V"); }, ""},
        {"the end again", [] { call("nativeEnd", "()V"); }, "end a second time"},
        {"a touch after the end", touchBegan, "touch after the end of the activity"},
        {"a frame after the end", drawFrame, "draw frame after the end of the activity"},
        {"a surface after the end", surfaceCreated, "surface created after the end of the activity"},
        // A new activity in the same process, with the library still loaded.
        {"a new launch", launch, ""},
        {"its surface",
         [] {
             surfaceCreated();
             surfaceChanged();
         },
         ""},
        {"its frames",
         [] {
             drawFrame();
             drawFrame();
         },
         ""},
        {"its end", [] { call("nativeEnd", "()V"); }, ""},
    };
    for (const Step& step : steps) {
        testing_support::LogCapture log;
        step.call();
        if (*step.logged) {
            EXPECT_EQ(log.count(step.logged), 1) << step.what;
        } else {
            EXPECT_EQ(log.errorCount(), 0) << step.what;
        }
        if (std::string(step.what) == "the surface") {
            EXPECT_FALSE(frameCanBeRead()) << "no frame is drawn yet";
        }
        if (std::string(step.what) == "frames, a touch, the back key and a tilt sample" ||
            std::string(step.what) == "its frames") {
            EXPECT_TRUE(frameCanBeRead());
        }
    }
}

} // namespace

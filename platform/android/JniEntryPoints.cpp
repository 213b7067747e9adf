// The library's JNI entry points: JNI_OnLoad, which the VM calls when the host activity loads the library,
// and the native methods of the host activity class, bound to it there. The activity's lifecycle natives
// (launch, surface, frames, input, pause and resume, end) run on the GL thread and go to the ActivityHost;
// watchVideoComplete runs on the host's thread, getContentDesignSize and nativeRenderAudio on any, and they
// only convert their arguments before handing over to the engine (nativeRenderAudio reaches nothing but the
// sound's pulled sink, which locks).
#include "JniEntryPoints.h"
#include "ActivityHost.h"
#include "JniHostBackend.h"
#include "JniStrings.h"
#include "JniVm.h"
#include "audio/Audio.h"
#include "audio/MixingAudioBackend.h"
#include "audio/PulledPcmSink.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "core/Trace.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "host/HostNatives.h"

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace android_host {

namespace {

// The host class found by JNI_OnLoad, a global reference kept for the library's lifetime.
jclass& hostClass() {
    static jclass found = nullptr;
    return found;
}

// VantrelActivity.watchVideoComplete(int result, String name)
void watchVideoComplete(JNIEnv* env, jclass, jint result, jstring name) {
    engine::HostNatives::videoComplete(result, JniStrings::toUtf8(env, name).value_or(""));
}

// VantrelActivity.getContentDesignSize() -> float[] {width, height}
jfloatArray getContentDesignSize(JNIEnv* env, jclass) {
    // This runs on the host's thread: it reads only what the main thread published, never the stage.
    const engine::Size size = engine::Stage::publishedDesignSize();
    if (size.width == 0.0f && size.height == 0.0f) {
        ENGINE_LOG_WARN("JNI: getContentDesignSize before the engine started; answering 0 x 0");
    }
    jfloatArray answer = env->NewFloatArray(2);
    if (answer) {
        const jfloat values[2] = {size.width, size.height};
        env->SetFloatArrayRegion(answer, 0, 2, values);
    }
    return answer;
}

ActivityHost& host() {
    return ActivityHost::instance();
}

// The speaker the Java host pulls the game's sound from, kept for the library's lifetime: every sound
// back-end installed plays into it, and a pull between two of them is silence.
const std::shared_ptr<engine::PulledPcmSink>& speaker() {
    static const auto sink = std::make_shared<engine::PulledPcmSink>();
    return sink;
}

// VantrelActivity.nativeRenderAudio(short[] pcm) -> int: fills the array with the next frames of the
// game's sound (signed 16-bit, 44100 Hz, stereo interleaved: pcm.length / 2 frames) and answers how many
// frames that is; 0 for a null array. Any thread: the host's audio thread calls it, as fast as its
// AudioTrack takes the samples.
jint nativeRenderAudio(JNIEnv* env, jclass, jshortArray pcm) {
    if (!pcm) {
        return 0;
    }
    const engine::PcmFormat format = speaker()->format();
    const auto frames =
        static_cast<std::size_t>(env->GetArrayLength(pcm)) / static_cast<std::size_t>(format.channels);
    // Each pulling thread keeps its own buffer, so that the pull after the first allocates nothing.
    thread_local std::vector<std::int16_t> samples;
    samples.resize(frames * static_cast<std::size_t>(format.channels));
    speaker()->pull(samples.data(), frames);
    env->SetShortArrayRegion(pcm, 0, static_cast<jsize>(samples.size()), samples.data());
    return static_cast<jint>(frames);
}

// VantrelActivity.nativeLaunch(String assetRoot, String dataDir)
void nativeLaunch(JNIEnv* env, jclass, jstring assetRoot, jstring dataDir) {
    host().launch(JniStrings::toUtf8(env, assetRoot).value_or(""),
                  JniStrings::toUtf8(env, dataDir).value_or(""), env);
}

void nativeSurfaceCreated(JNIEnv*, jclass) {
    host().surfaceCreated();
}

void nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    host().surfaceChanged(width, height);
}

void nativeDrawFrame(JNIEnv*, jclass) {
    host().drawFrame();
}

void nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touch(ActivityHost::TouchPhase::Began, id, x, y);
}

void nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touch(ActivityHost::TouchPhase::Moved, id, x, y);
}

void nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touch(ActivityHost::TouchPhase::Ended, id, x, y);
}

void nativeTouchCancelled(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touch(ActivityHost::TouchPhase::Cancelled, id, x, y);
}

void nativeBackKey(JNIEnv*, jclass, jboolean pressed) {
    host().backKey(pressed == JNI_TRUE);
}

void nativeTilt(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z, jdouble timestamp) {
    host().tilt(x, y, z, timestamp);
}

void nativePause(JNIEnv*, jclass) {
    host().pause();
}

void nativeResume(JNIEnv*, jclass) {
    host().resume();
}

void nativeEnd(JNIEnv*, jclass) {
    host().end();
}

// VantrelActivity.nativeTraceTo(String path): the game's trace lines into that file (created anew), for a
// fault to be followed from a log on a device; null or "" switches them off.
void nativeTraceTo(JNIEnv* env, jclass, jstring path) {
    const std::string file = JniStrings::toUtf8(env, path).value_or("");
    if (file.empty()) {
        engine::Trace::setEnabled(false);
        engine::Trace::setFile("");
        return;
    }
    engine::Trace::setEnabled(engine::Trace::setFile(file));
}

// VantrelActivity.nativeReadFrame() -> int[] {width, height, ARGB pixels top row first...}; null when no
// frame can be read.
jintArray nativeReadFrame(JNIEnv* env, jclass) {
    int width = 0;
    int height = 0;
    const std::vector<std::int32_t> pixels = host().readFrame(width, height);
    if (pixels.empty()) {
        return nullptr;
    }
    const auto length = static_cast<jsize>(pixels.size() + 2);
    jintArray answer = env->NewIntArray(length);
    if (answer) {
        const jint size[2] = {width, height};
        env->SetIntArrayRegion(answer, 0, 2, size);
        env->SetIntArrayRegion(answer, 2, length - 2, reinterpret_cast<const jint*>(pixels.data()));
    }
    return answer;
}

#define VANTREL_NATIVE(name, signature)                                                                      \
    { const_cast<char*>(#name), const_cast<char*>(signature), reinterpret_cast<void*>(&name) }

// Binds each native on its own, so that a host class that declares only some of them still gets those.
void registerNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod natives[] = {
        VANTREL_NATIVE(watchVideoComplete, "(ILjava/lang/String;)V"),
        VANTREL_NATIVE(getContentDesignSize, "()[F"),
        VANTREL_NATIVE(nativeLaunch, "(Ljava/lang/String;Ljava/lang/String;)V"),
        VANTREL_NATIVE(nativeSurfaceCreated, "()V"),
        VANTREL_NATIVE(nativeSurfaceChanged, "(II)V"),
        VANTREL_NATIVE(nativeDrawFrame, "()V"),
        VANTREL_NATIVE(nativeTouchBegan, "(IFF)V"),
        VANTREL_NATIVE(nativeTouchMoved, "(IFF)V"),
        VANTREL_NATIVE(nativeTouchEnded, "(IFF)V"),
        VANTREL_NATIVE(nativeTouchCancelled, "(IFF)V"),
        VANTREL_NATIVE(nativeBackKey, "(Z)V"),
        VANTREL_NATIVE(nativeTilt, "(FFFD)V"),
        VANTREL_NATIVE(nativePause, "()V"),
        VANTREL_NATIVE(nativeResume, "()V"),
        VANTREL_NATIVE(nativeEnd, "()V"),
        VANTREL_NATIVE(nativeReadFrame, "()[I"),
        VANTREL_NATIVE(nativeTraceTo, "(Ljava/lang/String;)V"),
        VANTREL_NATIVE(nativeRenderAudio, "([S)I"),
    };
    for (const JNINativeMethod& native : natives) {
        if (env->RegisterNatives(hostClass, &native, 1) != JNI_OK) {
            ENGINE_LOG_ERROR("JNI: cannot bind native %s%s of %s: %s", native.name, native.signature,
                             engine::kHostActivityClass, JniVm::takeException(env).c_str());
        }
    }
}

} // namespace

void installAudio() {
    engine::Audio::getInstance()->setBackend(std::make_unique<engine::MixingAudioBackend>(speaker()));
}

bool installHostCalls() {
    JNIEnv* env = JniVm::currentEnv();
    if (!env || !hostClass()) {
        ENGINE_LOG_ERROR("JNI: host calls cannot be installed before the library is loaded");
        return false;
    }
    // The back-end takes over a reference of its own, which goes when the stage's host calls end.
    auto held = static_cast<jclass>(env->NewGlobalRef(hostClass()));
    engine::HostCalls::getInstance()->setBackend(
        std::make_unique<JniHostBackend>(held, engine::kHostActivityClass));
    return true;
}

} // namespace android_host

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using android_host::JniVm;
    JniVm::setJavaVM(vm);
    JNIEnv* env = JniVm::currentEnv();
    if (!env) {
        return JNI_ERR;
    }
    // 1. The host class, kept for the library's lifetime: threads attached later cannot find it by name.
    jclass found = env->FindClass(engine::kHostActivityClass);
    if (!found) {
        ENGINE_LOG_ERROR("JNI: host class %s not found: %s", engine::kHostActivityClass,
                         JniVm::takeException(env).c_str());
        return JNI_ERR;
    }
    android_host::hostClass() = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    // 2. Its native methods, then host calls through it.
    android_host::registerNatives(env, android_host::hostClass());
    android_host::installHostCalls();
    android_host::installAudio();
    return JniVm::kVersion;
}

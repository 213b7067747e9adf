// The library's JNI entry points: JNI_OnLoad, which the VM calls when the host activity loads the library,
// and the two native methods of the host activity class, bound to it there. The natives run on the
// host's thread and only convert their arguments before handing over to the engine.
#include "JniEntryPoints.h"
#include "JniHostBackend.h"
#include "JniStrings.h"
#include "JniVm.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "host/HostNatives.h"

#include <jni.h>

#include <memory>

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

// Binds each native on its own, so that a host class that declares only some of them still gets those.
void registerNatives(JNIEnv* env, jclass hostClass) {
    const JNINativeMethod natives[] = {
        {const_cast<char*>("watchVideoComplete"), const_cast<char*>("(ILjava/lang/String;)V"),
         reinterpret_cast<void*>(&watchVideoComplete)},
        {const_cast<char*>("getContentDesignSize"), const_cast<char*>("()[F"),
         reinterpret_cast<void*>(&getContentDesignSize)},
    };
    for (const JNINativeMethod& native : natives) {
        if (env->RegisterNatives(hostClass, &native, 1) != JNI_OK) {
            ENGINE_LOG_ERROR("JNI: cannot bind native %s%s of %s: %s", native.name, native.signature,
                             engine::kHostActivityClass, JniVm::takeException(env).c_str());
        }
    }
}

} // namespace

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
    return JniVm::kVersion;
}

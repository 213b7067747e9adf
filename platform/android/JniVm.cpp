/*
 * Keeps the process's one JavaVM pointer and derives each thread's JNIEnv from it. setJavaVM must
 * come before the first currentEnv, which otherwise returns null.
 */
#include "JniVm.h"

#include "JniStrings.h"
#include "base/Log.h"

#include <atomic>

namespace android_host {

namespace {

// Atomic because the loading thread writes it and any thread may read it.
std::atomic<JavaVM*> cachedVm{nullptr};

// Lives in each thread this library attached; its end detaches the thread.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};

} // namespace

void JniVm::setJavaVM(JavaVM* vm) {
    cachedVm = vm;
}

JavaVM* JniVm::getJavaVM() {
    return cachedVm;
}

JNIEnv* JniVm::currentEnv() {
    JavaVM* vm = cachedVm;
    if (!vm) {
        ENGINE_LOG_ERROR("JNI: no Java VM; the library was not loaded by one");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (status == JNI_OK) {
        return env;
    }
    // Only a detached thread is worth attaching; for another status, such as an unsupported
    // version, the attach is not tried.
    if (status != JNI_EDETACHED ||
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        ENGINE_LOG_ERROR("JNI: cannot attach this thread to the Java VM (status %d)",
                         static_cast<int>(status));
        return nullptr;
    }
    // Constructed only when control gets here, so a thread that was already attached is never
    // detached by us. Later calls on this thread return early with JNI_OK.
    thread_local AttachedThread attached;
    attached.vm = vm;
    return env;
}

std::string JniVm::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) {
        return {};
    }
    // Must come before the calls below, since JNI forbids looking up or calling methods while an
    // exception is pending.
    env->ExceptionClear();
    std::string description = "an exception that cannot describe itself";
    jclass thrownClass = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(thrownClass, "toString", "()Ljava/lang/String;");
    jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // toString can itself throw; that second exception is cleared too, and the fallback text
    // stays.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text) {
        description = JniStrings::toUtf8(env, text).value_or(description);
    }
    if (text) {
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(thrownClass);
    env->DeleteLocalRef(thrown);
    return description;
}

} // namespace android_host

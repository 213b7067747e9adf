/*
 * Creates the process's one Java VM, runs the host library's JNI_OnLoad in it and turns the tests'
 * C++ calls into JNI calls on two Java classes. Most helpers go to the recorder, which sets the
 * host's answers and returns what it was called with; the design size is asked of the host class
 * itself. All share one state object that start fills, so start must succeed before a helper runs,
 * and none may follow stop. After a Java call, a pending exception is turned into a test failure
 * and cleared, so the next JNI call starts clean.
 */
#include "JavaHost.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace jvm_tests {

namespace {

constexpr const char* kRecorderClass = "org/vantrel/test/HostRecorder";
constexpr const char* kHostClass = "org/vantrel/app/VantrelActivity";

// The load log is kept here because JNI_OnLoad runs once, before the tests that look at it.
struct Vm {
    JavaVM* vm = nullptr;
    std::string variant;
    std::vector<std::string> loadLog;
};

Vm& vm() {
    static Vm state;
    return state;
}

// Fails the running test with Java's own description when a call threw.
void expectNoException(const char* what) {
    // Has to run right after a call that may throw, since most JNI functions must not be called
    // with an exception pending.
    JNIEnv* env = JavaHost::env();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << what << " threw in Java";
    }
}

// Null when the class is not found, with the failure already reported. The result is a local
// reference that the caller deletes.
jclass findClass(const char* name) {
    jclass found = JavaHost::env()->FindClass(name);
    expectNoException(name);
    return found;
}

// Calls a static method of the recorder that returns nothing.
template <typename... Arguments>
void callRecorder(const char* method, const char* signature, Arguments... arguments) {
    // The arguments pass through C varargs unchecked, so their types must match the signature;
    // callers cast to jint or jboolean for that reason.
    JNIEnv* env = JavaHost::env();
    jclass recorder = findClass(kRecorderClass);
    jmethodID id = env->GetStaticMethodID(recorder, method, signature);
    expectNoException(method);
    // A failed look-up gives a null id, which must not be called.
    if (id) {
        env->CallStaticVoidMethod(recorder, id, arguments...);
        expectNoException(method);
    }
    // The main thread does not return to Java, which would free local references, so they are
    // deleted by hand here and in the other helpers.
    env->DeleteLocalRef(recorder);
}

// The caller owns the returned local reference. Null means either that Java answered null or that
// the look-up or call failed.
jobject callRecorderForObject(const char* method, const char* signature) {
    JNIEnv* env = JavaHost::env();
    jclass recorder = findClass(kRecorderClass);
    jmethodID id = env->GetStaticMethodID(recorder, method, signature);
    expectNoException(method);
    jobject answer = id ? env->CallStaticObjectMethod(recorder, id) : nullptr;
    expectNoException(method);
    env->DeleteLocalRef(recorder);
    return answer;
}

} // namespace

bool JavaHost::start(const std::string& variant, const std::string& jar, std::string& error) {
    Vm& state = vm();
    // A named variable, because the option only points into its text while the VM is being
    // created.
    std::string classPath = "-Djava.class.path=" + jar;
    // -Xcheck:jni makes the VM report misuse of JNI (a call with an exception pending, a bad reference).
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = 2;
    arguments.options = options;
    // An option the VM does not know makes creation fail instead of being dropped silently.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&state.vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        error = "cannot create the Java VM";
        return false;
    }
    state.variant = variant;
    testing_support::LogCapture log;
    // Called by hand: the VM runs JNI_OnLoad only for libraries that Java loads, and here the
    // function is linked into the program.
    const jint version = JNI_OnLoad(state.vm, nullptr);
    state.loadLog = log.lines();
    if (version != JNI_VERSION_1_6) {
        error = "JNI_OnLoad failed";
        return false;
    }
    return true;
}

void JavaHost::stop() {
    Vm& state = vm();
    // Clearing the pointer makes a second stop do nothing.
    if (state.vm) {
        state.vm->DestroyJavaVM();
        state.vm = nullptr;
    }
}

const std::string& JavaHost::variant() {
    return vm().variant;
}

JNIEnv* JavaHost::env() {
    // Asked anew each time because an environment is valid only on its own thread. It stays null
    // when GetEnv finds the thread not attached.
    JNIEnv* env = nullptr;
    vm().vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

const std::vector<std::string>& JavaHost::loadLog() {
    return vm().loadLog;
}

std::vector<std::string> JavaHost::takeCalls() {
    JNIEnv* env = JavaHost::env();
    auto calls = static_cast<jobjectArray>(callRecorderForObject("takeCalls", "()[Ljava/lang/String;"));
    std::vector<std::string> taken;
    const jsize count = calls ? env->GetArrayLength(calls) : 0;
    for (jsize i = 0; i < count; ++i) {
        // Each element is a new local reference, released within the loop so that a long record
        // does not pile them up. The text is copied before its buffer goes back to the VM.
        auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        const char* text = env->GetStringUTFChars(call, nullptr);
        taken.emplace_back(text);
        env->ReleaseStringUTFChars(call, text);
        env->DeleteLocalRef(call);
    }
    if (calls) {
        env->DeleteLocalRef(calls);
    }
    return taken;
}

std::vector<int> JavaHost::lastTextCodePoints() {
    JNIEnv* env = JavaHost::env();
    auto points = static_cast<jintArray>(callRecorderForObject("lastTextCodePoints", "()[I"));
    std::vector<int> out(points ? static_cast<size_t>(env->GetArrayLength(points)) : 0);
    if (points) {
        // The cast relies on int and jint having the same size.
        env->GetIntArrayRegion(points, 0, static_cast<jsize>(out.size()),
                               reinterpret_cast<jint*>(out.data()));
        env->DeleteLocalRef(points);
    }
    return out;
}

void JavaHost::answerCanSaveImg(bool answer) {
    callRecorder("answerCanSaveImg", "(Z)V", static_cast<jboolean>(answer ? JNI_TRUE : JNI_FALSE));
}

void JavaHost::answerCapturePath(const std::optional<std::u32string>& path) {
    JNIEnv* env = JavaHost::env();
    // Sent as code points because NewStringUTF expects modified UTF-8, which has no four-byte
    // form: U+1F600 travels as the single int 0x1F600. No path gives a null array and an empty
    // path an array of length 0, so Java can tell them apart.
    jintArray points = nullptr;
    if (path) {
        points = env->NewIntArray(static_cast<jsize>(path->size()));
        std::vector<jint> values(path->begin(), path->end());
        env->SetIntArrayRegion(points, 0, static_cast<jsize>(values.size()), values.data());
    }
    callRecorder("answerCapturePath", "([I)V", points);
    if (points) {
        env->DeleteLocalRef(points);
    }
}

void JavaHost::throwFrom(const std::string& method) {
    JNIEnv* env = JavaHost::env();
    jstring name = env->NewStringUTF(method.c_str());
    callRecorder("throwFrom", "(Ljava/lang/String;)V", name);
    env->DeleteLocalRef(name);
}

void JavaHost::completeVideoOnThread(int result, const char* name) {
    JNIEnv* env = JavaHost::env();
    jstring text = name ? env->NewStringUTF(name) : nullptr;
    callRecorder("completeVideoOnThread", "(ILjava/lang/String;)V", static_cast<jint>(result), text);
    if (text) {
        env->DeleteLocalRef(text);
    }
}

int JavaHost::liveThreadCount() {
    JNIEnv* env = JavaHost::env();
    jclass recorder = findClass(kRecorderClass);
    jmethodID id = env->GetStaticMethodID(recorder, "liveThreadCount", "()I");
    expectNoException("liveThreadCount");
    // -1 marks a failed look-up, a value no real count can have.
    const int count = id ? env->CallStaticIntMethod(recorder, id) : -1;
    expectNoException("liveThreadCount");
    env->DeleteLocalRef(recorder);
    return count;
}

std::vector<float> JavaHost::contentDesignSize() {
    JNIEnv* env = JavaHost::env();
    // The host class and not the recorder, since the native under test is declared there.
    jclass host = findClass(kHostClass);
    jmethodID id = env->GetStaticMethodID(host, "getContentDesignSize", "()[F");
    expectNoException("getContentDesignSize");
    auto size = id ? static_cast<jfloatArray>(env->CallStaticObjectMethod(host, id)) : nullptr;
    expectNoException("getContentDesignSize");
    std::vector<float> out(size ? static_cast<size_t>(env->GetArrayLength(size)) : 0);
    if (size) {
        env->GetFloatArrayRegion(size, 0, static_cast<jsize>(out.size()), out.data());
        env->DeleteLocalRef(size);
    }
    env->DeleteLocalRef(host);
    return out;
}

} // namespace jvm_tests

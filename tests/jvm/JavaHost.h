// JavaHost: the JVM of a JVM test process, created once with one variant of the host activity class on
// its class path and with the host library's JNI_OnLoad run in it, and access to the Java recorder of the
// host calls the library makes (org.vantrel.test.HostRecorder). Every helper fails the running test when
// Java throws.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace jvm_tests {

class JavaHost {
public:
    // Creates the JVM with `jar` on the class path and loads the host library; false, with `error`, when
    // either fails.
    static bool start(const std::string& variant, const std::string& jar, std::string& error);
    static void stop();
    // "full" or "partial": which host class the JVM has.
    static const std::string& variant();
    // The calling thread's environment; null for a thread the VM does not know.
    static JNIEnv* env();
    // What JNI_OnLoad logged.
    static const std::vector<std::string>& loadLog();

    // The recorder: "method(argument,argument)" per call since the last take.
    static std::vector<std::string> takeCalls();
    // The characters of the last string argument a host method received.
    static std::vector<int> lastTextCodePoints();
    static void answerCanSaveImg(bool answer);
    // Null answers null.
    static void answerCapturePath(const std::optional<std::u32string>& path);
    // "" for none.
    static void throwFrom(const std::string& method);
    // Calls the native watchVideoComplete from a new Java thread and waits for that thread; a null name
    // passes a null string.
    static void completeVideoOnThread(int result, const char* name);
    // Java threads alive, native threads attached to the VM included.
    static int liveThreadCount();
    // Calls the native getContentDesignSize as Java code would.
    static std::vector<float> contentDesignSize();
};

} // namespace jvm_tests

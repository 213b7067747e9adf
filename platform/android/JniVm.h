// JniVm: the Java VM the library was loaded into, the JNIEnv of whichever thread calls, and the clearing
// of pending Java exceptions so that no call leaves one behind for the next.
#pragma once

#include <jni.h>

#include <string>

namespace android_host {

class JniVm {
public:
    static constexpr jint kVersion = JNI_VERSION_1_6;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment. A thread the VM does not know is attached, and detached again
    // when it ends. Null (logged) without a VM or when attaching fails.
    static JNIEnv* currentEnv();
    // Clears the pending exception, if any, and describes it ("java.lang.Foo: message"); "" when none
    // was pending.
    static std::string takeException(JNIEnv* env);
};

} // namespace android_host

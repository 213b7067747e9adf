// JniHostBackend: host calls as static methods of the host activity class, through JNI. The class is
// held as a global reference found when the library was loaded, since a thread attached later finds
// only the system's classes by name. A method the class lacks, or one that throws, is answered as
// missing; no Java exception outlives a call.
#pragma once

#include "JniSignature.h"
#include "host/HostBackend.h"

#include <jni.h>

namespace android_host {

class JniHostBackend : public engine::HostBackend {
public:
    // Takes over `hostClass`, a global reference to the class named `className` (JNI form).
    JniHostBackend(jclass hostClass, std::string className);
    ~JniHostBackend() override;
    JniHostBackend(const JniHostBackend&) = delete;
    JniHostBackend& operator=(const JniHostBackend&) = delete;

    engine::HostResult callStatic(const std::string& className, const std::string& method,
                                  const std::string& signature,
                                  const std::vector<engine::HostArgument>& arguments) override;

private:
    // Calls a found method with converted arguments; the Java strings made for them are released.
    engine::HostResult invoke(JNIEnv* env, jmethodID id, const JniSignature& parsed,
                              const std::string& method, const std::vector<engine::HostArgument>& arguments);

    jclass hostClass_;
    std::string className_;
};

} // namespace android_host

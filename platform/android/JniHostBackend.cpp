/*
 * Turns an engine host call into a static Java method call. callStatic checks the class name,
 * signature and arguments before it asks for a JNIEnv and looks up the method; invoke then
 * converts the arguments, makes the call and deals with an exception. A refusal at any step
 * returns a default HostResult, and found is set only at the very end of invoke.
 */
#include "JniHostBackend.h"

#include "JniStrings.h"
#include "JniVm.h"
#include "base/Log.h"

namespace android_host {

JniHostBackend::JniHostBackend(jclass hostClass, std::string className)
    : hostClass_(hostClass)
    , className_(std::move(className)) {}

// The VM keeps a global reference until it is deleted explicitly. The environment is fetched here
// because a JNIEnv belongs to one thread, and the destructor may run on another than the
// constructor did.
JniHostBackend::~JniHostBackend() {
    if (JNIEnv* env = JniVm::currentEnv()) {
        env->DeleteGlobalRef(hostClass_);
    }
}

engine::HostResult JniHostBackend::callStatic(const std::string& className, const std::string& method,
                                              const std::string& signature,
                                              const std::vector<engine::HostArgument>& arguments) {
    if (className != className_) {
        ENGINE_LOG_ERROR("JNI: host call %s.%s: only %s is known", className.c_str(), method.c_str(),
                         className_.c_str());
        return {};
    }
    const std::optional<JniSignature> parsed = JniSignature::parse(signature);
    // For "(ILjava/lang/String;)V" this lets through exactly one int followed by one string;
    // invoke relies on it and does not check again.
    if (!parsed || !parsed->accepts(arguments)) {
        ENGINE_LOG_ERROR("JNI: host call %s%s: %s", method.c_str(), signature.c_str(),
                         parsed ? "the arguments do not match the signature" : "unsupported signature");
        return {};
    }
    JNIEnv* env = JniVm::currentEnv();
    if (!env) {
        return {};
    }
    jmethodID id = env->GetStaticMethodID(hostClass_, method.c_str(), signature.c_str());
    if (!id) {
        // NoSuchMethodError: the host simply does not offer this method.
        JniVm::takeException(env);
        ENGINE_LOG_DEBUG("JNI: the host has no method %s%s", method.c_str(), signature.c_str());
        return {};
    }
    return invoke(env, id, *parsed, method, arguments);
}

// Expects arguments that parsed.accepts() has passed and an id looked up on hostClass_ with the
// same signature.
engine::HostResult JniHostBackend::invoke(JNIEnv* env, jmethodID id, const JniSignature& parsed,
                                          const std::string& method,
                                          const std::vector<engine::HostArgument>& arguments) {
    // 1. Arguments: ints as they are, strings as new Java strings (released after the call).
    std::vector<jvalue> values(arguments.size());
    // Local references made here are deleted by hand: on an attached native thread no return to
    // Java would free them, so they would pile up until the thread detaches.
    std::vector<jobject> made;
    const auto releaseMade = [&] {
        for (jobject local : made) {
            env->DeleteLocalRef(local);
        }
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (const int* number = std::get_if<int>(&arguments[i])) {
            values[i].i = *number;
            continue;
        }
        values[i].l = JniStrings::toJava(env, std::get<std::string>(arguments[i]));
        if (!values[i].l) {
            // Strings made for earlier arguments go first; DeleteLocalRef is allowed while the
            // exception is still pending, and takeException then clears it.
            releaseMade();
            ENGINE_LOG_ERROR("JNI: host method %s: no memory for its arguments (%s)", method.c_str(),
                             JniVm::takeException(env).c_str());
            return {};
        }
        made.push_back(values[i].l);
    }
    // 2. The call, by result type.
    engine::HostResult result;
    jobject returned = nullptr;
    // parse lets through only void, boolean and string results, so the default case is void.
    switch (parsed.result()) {
    case JniSignature::Type::Boolean:
        result.boolValue = env->CallStaticBooleanMethodA(hostClass_, id, values.data()) == JNI_TRUE;
        break;
    case JniSignature::Type::String:
        returned = env->CallStaticObjectMethodA(hostClass_, id, values.data());
        break;
    default:
        env->CallStaticVoidMethodA(hostClass_, id, values.data());
        break;
    }
    releaseMade();
    // 3. A method that threw did not do its work: the caller hears "missing".
    const std::string thrown = JniVm::takeException(env);
    if (!thrown.empty()) {
        ENGINE_LOG_WARN("JNI: host method %s threw %s", method.c_str(), thrown.c_str());
        return {};
    }
    // A Java method that returned null leaves returned null, so stringValue keeps its default
    // while found still becomes true; that sets a null answer apart from a missing method.
    if (returned) {
        result.stringValue = JniStrings::toUtf8(env, static_cast<jstring>(returned));
        env->DeleteLocalRef(returned);
    }
    result.found = true;
    return result;
}

} // namespace android_host

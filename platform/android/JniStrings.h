// JniStrings: text between the engine (UTF-8) and Java (UTF-16). JNI's own "UTF" functions speak
// modified UTF-8, which encodes characters outside the basic plane differently and which some VMs reject
// with an abort; going through UTF-16 keeps every character and never hands the VM malformed text.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace android_host {

class JniStrings {
public:
    // A new local reference; bytes that are not valid UTF-8 become U+FFFD. Null when the VM is out of
    // memory (an exception is then pending).
    static jstring toJava(JNIEnv* env, const std::string& utf8);
    // Empty for a null reference; unpaired surrogates become U+FFFD.
    static std::optional<std::string> toUtf8(JNIEnv* env, jstring text);

    static std::u16string utf8ToUtf16(const std::string& utf8);
    static std::string utf16ToUtf8(const std::u16string& utf16);
};

} // namespace android_host

// JniSignature: the parts of a JNI method signature that host calls can carry — int and string
// parameters, and a void, boolean or string result. A call whose arguments do not match its signature
// is refused before it reaches the VM, where it would read the wrong kind of value.
#pragma once

#include "host/HostBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace android_host {

class JniSignature {
public:
    enum class Type : int {
        Void = 0,    // 'V', results only
        Boolean = 1, // 'Z', results only
        Int = 2,     // 'I', parameters only
        String = 3,  // "Ljava/lang/String;"
    };

    // Empty for a malformed signature or one with another type.
    static std::optional<JniSignature> parse(const std::string& signature);

    const std::vector<Type>& parameters() const { return parameters_; }
    Type result() const { return result_; }
    // Whether `arguments` fit the parameters in number and kind.
    bool accepts(const std::vector<engine::HostArgument>& arguments) const;

private:
    std::vector<Type> parameters_;
    Type result_ = Type::Void;
};

} // namespace android_host

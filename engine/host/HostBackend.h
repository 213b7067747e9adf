// HostBackend: the host application's side of host calls — static methods looked up by class, name and
// signature (JNI-style signatures such as "()Z" or "(Ljava/lang/String;)V"). One back-end speaks JNI to
// the Android activity; the desktop launcher uses a table of C++ functions.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArgument = std::variant<int, std::string>;

struct HostResult {
    // False when the host has no such method; the call then did nothing.
    bool found = false;
    bool boolValue = false;
    // A string result; empty optional for a null string.
    std::optional<std::string> stringValue;
};

class HostBackend {
public:
    virtual ~HostBackend() = default;
    virtual HostResult callStatic(const std::string& className, const std::string& method,
                                  const std::string& signature,
                                  const std::vector<HostArgument>& arguments) = 0;
};

} // namespace engine

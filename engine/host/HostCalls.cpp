/*
 * Sends void, bool and string calls through one private function, which tells the observer and
 * then asks the back-end. The typed wrappers turn found into their return value and copy the
 * payload to the caller's reference. Only callVoid passes arguments on.
 */
#include "host/HostCalls.h"

namespace engine {

HostResult HostCalls::call(const std::string& className, const std::string& method,
                           const std::string& signature, const std::vector<HostArgument>& arguments) {
    if (observer_) {
        // Comes before the back-end check, so calls that turn out to be missing are reported too.
        observer_(method);
    }
    if (!backend_) {
        return {};
    }
    return backend_->callStatic(className, method, signature, arguments);
}

bool HostCalls::callVoid(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<HostArgument>& arguments) {
    return call(className, method, signature, arguments).found;
}

bool HostCalls::callBool(const std::string& className, const std::string& method,
                         const std::string& signature, bool& result) {
    HostResult answer = call(className, method, signature, {});
    if (answer.found) {
        // A missing method leaves result untouched, so a default set by the caller survives.
        result = answer.boolValue;
    }
    return answer.found;
}

bool HostCalls::callString(const std::string& className, const std::string& method,
                           const std::string& signature, std::optional<std::string>& result) {
    HostResult answer = call(className, method, signature, {});
    if (answer.found) {
        result = answer.stringValue;
    }
    return answer.found;
}

} // namespace engine

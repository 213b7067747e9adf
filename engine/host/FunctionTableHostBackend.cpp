/*
 * Answers host calls from a map keyed by class, method and signature together, so "()Z" and "()V"
 * of one method are separate entries.
 */
#include "host/FunctionTableHostBackend.h"

namespace engine {

void FunctionTableHostBackend::registerMethod(const std::string& className, const std::string& method,
                                              const std::string& signature, Method function) {
    // Registering the same three strings again replaces the earlier function.
    methods_[{className, method, signature}] = std::move(function);
}

void FunctionTableHostBackend::unregisterMethod(const std::string& className, const std::string& method,
                                                const std::string& signature) {
    methods_.erase({className, method, signature});
}

HostResult FunctionTableHostBackend::callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<HostArgument>& arguments) {
    auto it = methods_.find({className, method, signature});
    if (it == methods_.end()) {
        // A default result has found false, which tells the caller that the method is missing.
        return {};
    }
    HostResult result = it->second(arguments);
    // Set after the call, so it overrides whatever the function left in found.
    result.found = true;
    return result;
}

} // namespace engine

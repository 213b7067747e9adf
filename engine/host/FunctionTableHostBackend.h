// FunctionTableHostBackend: host methods as a table of C++ functions, keyed by class, name and
// signature. The desktop launcher fills it with what a desktop can do; tests fill it with recorders.
#pragma once

#include "host/HostBackend.h"

#include <functional>
#include <map>
#include <tuple>

namespace engine {

class FunctionTableHostBackend : public HostBackend {
public:
    using Method = std::function<HostResult(const std::vector<HostArgument>&)>;

    // The method's result needs no `found`: the table sets it.
    void registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                        Method function);
    void unregisterMethod(const std::string& className, const std::string& method,
                          const std::string& signature);

    HostResult callStatic(const std::string& className, const std::string& method,
                          const std::string& signature, const std::vector<HostArgument>& arguments) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> methods_;
};

} // namespace engine

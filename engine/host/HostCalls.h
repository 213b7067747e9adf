// HostCalls: the one door through which the game calls its host. Routes each call to the installed
// back-end; without a back-end every method counts as missing. Every call is reported to an optional
// observer (the launcher traces them).
#pragma once

#include "host/HostBackend.h"

#include <functional>
#include <memory>

namespace engine {

class HostCalls {
public:
    // The stage's one HostCalls (core/Stage.h); only the stage makes and ends it.
    static HostCalls* getInstance();

    void setBackend(std::unique_ptr<HostBackend> backend) { backend_ = std::move(backend); }
    HostBackend* getBackend() const { return backend_.get(); }
    // Called with the method name before each call.
    void setCallObserver(std::function<void(const std::string&)> observer) {
        observer_ = std::move(observer);
    }

    // Each returns whether the host has the method.
    bool callVoid(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArgument>& arguments = {});
    bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                  bool& result);
    // `result` is empty for a null string.
    bool callString(const std::string& className, const std::string& method, const std::string& signature,
                    std::optional<std::string>& result);

private:
    friend class Stage;
    HostCalls() = default;
    HostResult call(const std::string& className, const std::string& method, const std::string& signature,
                    const std::vector<HostArgument>& arguments);

    std::unique_ptr<HostBackend> backend_;
    std::function<void(const std::string&)> observer_;
};

} // namespace engine

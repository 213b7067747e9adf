/*
 * Holds the single pointer through which nodes reach the live stage: install sets it, uninstall
 * clears it, and the static queries read it.
 */
#include "scene/NodeServices.h"

#include "base/Log.h"

namespace engine {

namespace {

NodeServices*& installed() {
    static NodeServices* services = nullptr;
    return services;
}

} // namespace

NodeServices* NodeServices::current() {
    return installed();
}

Size NodeServices::designSize() {
    NodeServices* services = installed();
    return services ? services->getDesignSize() : DesignSizeWithoutView;
}

void NodeServices::install(NodeServices* services) {
    ENGINE_ASSERT(!installed(), "a second stage installs its services over the live one");
    installed() = services;
}

// Clears the pointer only for its current holder, so a replaced stage cannot unhook its successor.
void NodeServices::uninstall(NodeServices* services) {
    if (installed() == services) {
        installed() = nullptr;
    }
}

} // namespace engine

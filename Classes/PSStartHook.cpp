#include "PSStartHook.h"

#include "PSApplication.h"

#include "base/Log.h"

#include <memory>

namespace {

std::unique_ptr<PSApplication>& Holder() {
    static std::unique_ptr<PSApplication> application;
    return application;
}

} // namespace

PSApplication* PSStartHook::Start(void* jni_env) {
    ENGINE_LOG_DEBUG("start hook: a new application (host environment %s)", jni_env ? "given" : "none");
    // The older application goes before the new one exists: only one may be alive.
    Holder().reset();
    Holder() = std::make_unique<PSApplication>();
    return Holder().get();
}

PSApplication* PSStartHook::application() {
    return Holder().get();
}

void PSStartHook::Shutdown() {
    Holder().reset();
}

/*
 * Keeps the live application object's address and the GL context attributes in function-local
 * statics, made on first use, so the static accessors also work while no application object
 * exists.
 */
#include "system/Application.h"

#include "base/Log.h"

namespace engine {

namespace {

Application*& currentApplication() {
    static Application* application = nullptr;
    return application;
}

ContextAttributes& contextAttrs() {
    static ContextAttributes attrs;
    return attrs;
}

} // namespace

Application::Application() {
    ENGINE_ASSERT(currentApplication() == nullptr, "a second application object was created");
    currentApplication() = this;
}

Application::~Application() {
    // When a later object holds the pointer, destroying this one leaves that registration alone.
    if (currentApplication() == this) {
        currentApplication() = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication();
}

void Application::setContextAttributes(const ContextAttributes& attrs) {
    contextAttrs() = attrs;
}

const ContextAttributes& Application::getContextAttributes() {
    return contextAttrs();
}

} // namespace engine

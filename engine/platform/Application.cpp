/*
 * Keeps a process-wide pointer to the current application, set by its constructor, and GL context
 * attributes stored apart from it, so they can be set before an application exists.
 */
#include "platform/Application.h"

#include "base/Log.h"

namespace engine {

namespace {

Application*& currentApplication() {
    static Application* application = nullptr;
    return application;
}

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

} // namespace

Application::Application() {
    ENGINE_ASSERT(currentApplication() == nullptr, "a second application object was created");
    currentApplication() = this;
}

Application::~Application() {
    // An object that is no longer the registered one must not clear another's entry.
    if (currentApplication() == this) {
        currentApplication() = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication();
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs();
}

} // namespace engine
